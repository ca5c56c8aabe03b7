#pragma once

#include <memory>

#include <QString>

#include "core/session/session.h"
#include "ui/widgets/services.h"

namespace tessera {

class AboutDialog;
class BacnetAccessWindow;
class BootTcpDialog;
class FramesWindow;
class ListenWindow;
class MainWindow;
class MemoryMapWindow;
class NewProjectDialog;
class OpenConfDialog;
class OptionsDialog;
class ParGenDialog;
class QtTranslations;

// The program entry: runs the start-up, then creates every window once, in a
// fixed order (the main window first), and keeps them to the end.
class Configurator {
public:
    Configurator(const QString& exeDir, Services services);
    ~Configurator();

    MainWindow& mainWindow() { return *mainWindow_; }
    NewProjectDialog& newProject() { return *newProject_; }
    OpenConfDialog& openConf() { return *openConf_; }
    AboutDialog& about() { return *about_; }
    OptionsDialog& options() { return *options_; }
    ParGenDialog& parGen() { return *parGen_; }
    BacnetAccessWindow& bacnetAccess() { return *bacnetAccess_; }
    FramesWindow& receiveCan() { return *receiveCan_; }
    FramesWindow& transmitCan() { return *transmitCan_; }
    MemoryMapWindow& memoryMap() { return *memoryMap_; }
    ListenWindow& listen() { return *listen_; }
    BootTcpDialog& bootTcp() { return *bootTcp_; }
    Session& session() { return session_; }
    QtTranslations& qtTranslations() { return *qtTranslations_; }

    // Qt's own texts follow the string table's language, and
    // every window applies the current string table again.
    void changeLanguage();

private:
    Session session_;
    Services services_;
    std::unique_ptr<QtTranslations> qtTranslations_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<NewProjectDialog> newProject_;
    std::unique_ptr<OpenConfDialog> openConf_;
    std::unique_ptr<AboutDialog> about_;
    std::unique_ptr<OptionsDialog> options_;
    std::unique_ptr<ParGenDialog> parGen_;
    std::unique_ptr<BacnetAccessWindow> bacnetAccess_;
    std::unique_ptr<FramesWindow> receiveCan_;
    std::unique_ptr<FramesWindow> transmitCan_;
    std::unique_ptr<MemoryMapWindow> memoryMap_;
    std::unique_ptr<ListenWindow> listen_;
    std::unique_ptr<BootTcpDialog> bootTcp_;
};

} // namespace tessera
