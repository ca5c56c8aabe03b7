#include "ui/app/configurator.h"

#include "core/platform/paths.h"
#include "core/session/startup.h"
#include "ui/app/about_dialog.h"
#include "ui/app/main_window.h"
#include "ui/app/qt_translations.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/can/frames_window.h"
#include "ui/can_bus/listen_window.h"
#include "ui/memory/memory_map_window.h"
#include "ui/options/options_dialog.h"
#include "ui/projects/new_project_dialog.h"
#include "ui/projects/open_conf_dialog.h"
#include "ui/settings/par_gen_dialog.h"
#include "ui/update/boot_tcp_dialog.h"

namespace tessera {

Configurator::Configurator(const QString& exeDir, Services services)
    : session_(startSession(pathFromUtf8(exeDir.toStdString()))), services_(services),
      qtTranslations_(std::make_unique<QtTranslations>(session_.context.exeDir))
{
    // Qt's texts first, so every window and box is made in the chosen language.
    qtTranslations_->apply(session_.strings.language());
    mainWindow_ = std::make_unique<MainWindow>(session_, services_);
    // The dialogs are parented to the main window so they centre on it and
    // stay above it; they are shown modally and hidden again, never destroyed.
    newProject_ = std::make_unique<NewProjectDialog>(session_, services_, mainWindow_.get());
    openConf_ = std::make_unique<OpenConfDialog>(session_, services_, mainWindow_.get());
    about_ = std::make_unique<AboutDialog>(services_, mainWindow_.get());
    options_ = std::make_unique<OptionsDialog>(
        session_, services_, [this] { changeLanguage(); }, mainWindow_.get());
    parGen_ = std::make_unique<ParGenDialog>(session_, services_, mainWindow_.get());
    bacnetAccess_ = std::make_unique<BacnetAccessWindow>(session_, services_, mainWindow_.get());
    receiveCan_ = std::make_unique<FramesWindow>(StoredTable::CanReceive, session_, services_, mainWindow_.get());
    transmitCan_ = std::make_unique<FramesWindow>(StoredTable::CanTransmit, session_, services_, mainWindow_.get());
    memoryMap_ = std::make_unique<MemoryMapWindow>(session_, services_, mainWindow_.get());
    listen_ = std::make_unique<ListenWindow>(session_, services_, *receiveCan_, mainWindow_.get());
    bootTcp_ = std::make_unique<BootTcpDialog>(session_, services_, mainWindow_.get());

    StepWindows windows;
    windows.newProject = newProject_.get();
    windows.openConf = openConf_.get();
    windows.about = about_.get();
    windows.options = options_.get();
    windows.parGen = parGen_.get();
    windows.bacnetAccess = bacnetAccess_.get();
    windows.receiveCan = receiveCan_.get();
    windows.transmitCan = transmitCan_.get();
    windows.memoryMap = memoryMap_.get();
    windows.listen = listen_.get();
    windows.bootTcp = bootTcp_.get();
    mainWindow_->setStepWindows(windows);
}

Configurator::~Configurator()
{
    // Children of the main window go first, while their parent still exists.
    listen_.reset();
    memoryMap_.reset();
    transmitCan_.reset();
    receiveCan_.reset();
    bacnetAccess_.reset();
    bootTcp_.reset();
    parGen_.reset();
    options_.reset();
    about_.reset();
    openConf_.reset();
    newProject_.reset();
}

void Configurator::changeLanguage()
{
    qtTranslations_->apply(session_.strings.language());
    mainWindow_->setLang();
    newProject_->setLang();
    openConf_->setLang();
    options_->setLang();
    bootTcp_->setLang();
    parGen_->setLang();
    bacnetAccess_->setLang();
    receiveCan_->setLang();
    transmitCan_->setLang();
    memoryMap_->setLang();
    listen_->setLang();
}

} // namespace tessera
