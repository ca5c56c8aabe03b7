// Measures the BACnet access window on full tables (512 read and 512 write
// requests, every field filled): opening the window until it is painted, and
// OK (check of both tables and save). Prints the median of several runs in ms.
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

#include "bacnet/bacnet_access_window.h"
#include "common/paths.h"
#include "../tests/support/configuration_writer.h"
#include "../tests/support/recording_services.h"
#include "window_timing.h"

using tessera::bench::report;
using tessera::bench::time;

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const std::filesystem::path home = tessera::pathFromUtf8(folder.path().toStdString());
    tessera::testing::writeFullConfiguration(home, 512);

    tessera::RecordingServices recording;
    tessera::Services services = recording.services();
    tessera::Session session;
    session.context.swCode = "VK31840";
    session.context.parGenFile = home / "ParGen.xml";
    session.context.bacnetAccessFile = home / "BACnet_Master_Access.xml";

    // Created once, as the program creates its windows at start-up.
    tessera::BacnetAccessWindow window(session, services);
    const auto opened = time([&] { window.hide(); },
                             [&] {
                                 window.show();
                                 window.repaint();
                                 QApplication::processEvents();
                             });
    report("open the BACnet access window on 512 + 512 full rows until painted", opened);

    const auto saved = time([&] { window.show(); }, [&] { window.btnOkClick(); });
    if (window.isVisible() || !recording.prompt.errors.isEmpty()) {
        std::fprintf(stderr, "OK did not save: %s\n", qPrintable(recording.prompt.errors.join('\n')));
        return 1;
    }
    report("OK (check and save) of 512 + 512 full rows", saved);
    return 0;
}
