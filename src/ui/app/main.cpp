#include <QApplication>

#include "core/platform/paths.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/platform/qt_can_bus.h"
#include "ui/platform/qt_http_client.h"
#include "ui/platform/qt_icmp_echo.h"
#include "ui/platform/qt_program_runner.h"
#include "ui/platform/qt_udp_port.h"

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
    tessera::QtUdpPorts udpPorts;
    tessera::QtCanBuses canBuses;
    tessera::Configurator configurator(QCoreApplication::applicationDirPath(),
                                       tessera::Services{prompt, fileDialogs, urlOpener, programRunner, icmpEcho, clock,
                                                         httpClient, udpPorts, canBuses});
    configurator.mainWindow().show();
    return application.exec();
}
