#include <QApplication>

#include "app/configurator.h"
#include "app/main_window.h"
#include "common/paths.h"
#include "common/qt_program_runner.h"
#include "options/qt_http_client.h"
#include "update/qt_icmp_echo.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    tessera::MessageBoxPrompt prompt;
    tessera::DesktopFileDialogs fileDialogs;
    tessera::DesktopUrlOpener urlOpener;
    tessera::SteadyClock clock;
    tessera::QtProgramRunner programRunner(clock);
    tessera::QtIcmpEcho icmpEcho;
    tessera::QtHttpClient httpClient;
    tessera::Configurator configurator(
        QCoreApplication::applicationDirPath(),
        tessera::Services{prompt, fileDialogs, urlOpener, programRunner, icmpEcho, clock, httpClient});
    configurator.mainWindow().show();
    return application.exec();
}
