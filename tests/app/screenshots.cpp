// Renders the configurator's windows offscreen to PNG files, so anyone can look
// at them: tessera-screenshots OUTPUT_FOLDER [SCALE]
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include "app/about_dialog.h"
#include "app/configurator.h"
#include "app/main_window.h"
#include "common/ui_text.h"
#include "common/wait_dialog.h"
#include "projects/new_project_dialog.h"
#include "projects/open_conf_dialog.h"
#include "recording_services.h"
#include "settings/par_gen_dialog.h"
#include "update/boot_tcp_dialog.h"

namespace {

// prepare runs once the window is up, for states only the user can reach.
bool save(QWidget& widget, const QString& folder, const QString& name, const std::function<void()>& prepare = {})
{
    widget.show();
    if (prepare) prepare();
    QApplication::processEvents();
    const bool saved = widget.grab().save(folder + "/" + name + ".png");
    widget.hide();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3) qputenv("QT_SCALE_FACTOR", argv[2]);
    QApplication application(argc, argv);
    const QString output = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(output);

    QTemporaryDir home;
    QDir(home.path()).mkpath("PROJECTS/Plant North/bin");
    QDir(home.path()).mkpath("PROJECTS/Boiler room/bin");
    tessera::RecordingServices recording;
    tessera::Configurator configurator(home.path(), recording.services());

    bool ok = save(configurator.mainWindow(), output, "main_window");
    tessera::activateConfiguration(configurator.session().context, "Plant North");
    configurator.changeLanguage();
    ok = save(configurator.mainWindow(), output, "main_window_active") && ok;
    ok = save(configurator.newProject(), output, "new_project") && ok;
    ok = save(configurator.openConf(), output, "open_conf") && ok;
    ok = save(configurator.about(), output, "about") && ok;

    tessera::ParGenDialog& parGen = configurator.parGen();
    ok = save(parGen, output, "par_gen_ip") && ok;
    ok = save(parGen, output, "par_gen_mstp", [&] { parGen.cbBacnetType()->setCurrentIndex(tessera::kBacnetMsTp); }) &&
         ok;
    parGen.collapseGroup(tessera::ParGenGroup::BacnetSerial);
    ok = save(parGen, output, "par_gen_mstp_serial_collapsed",
              [&] { parGen.cbBacnetType()->setCurrentIndex(tessera::kBacnetMsTp); }) &&
         ok;
    parGen.expandGroup(tessera::ParGenGroup::BacnetSerial);

    tessera::BootTcpDialog& update = configurator.bootTcp();
    const tessera::EchoResult reply{tessera::EchoResult::Kind::ReplyWithData, {}};
    const auto findDevice = [&] {
        update.btnPing()->click();
        recording.icmpEcho.answer(reply);
        recording.icmpEcho.answer(reply);
    };
    ok = save(update, output, "update_address", findDevice) && ok;
    ok = save(update, output, "update_options",
              [&] {
                  findDevice();
                  update.btnNext()->click();
              }) &&
         ok;
    tessera::WaitDialog& wait = *update.waitDialog();
    ok = save(wait, output, "update_wait",
              [&] {
                  wait.begin(update.windowTitle(),
                             tessera::uiText(configurator.session().strings, tessera::Text::UpdateProgramRunning));
              }) &&
         ok;
    return ok ? 0 : 1;
}
