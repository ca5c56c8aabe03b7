// Measures the frame windows on a full table (512 rows, every field filled):
// opening the window until it is painted, OK (check and save) and pasting
// 512 x 14 cells from a spreadsheet. Prints the median of several runs in ms.
#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <string>

#include "can/frame_columns.h"
#include "can/frames_window.h"
#include "common/editing_table.h"
#include "common/paths.h"
#include "../tests/support/configuration_writer.h"
#include "../tests/support/recording_services.h"
#include "window_timing.h"

using tessera::bench::report;
using tessera::bench::time;

namespace {

// 512 lines of the 14 visible receive columns, values that differ with `round`.
QString spreadsheet(int round)
{
    QString text;
    for (int row = 0; row < 512; ++row) {
        QStringList fields = {round % 2 ? "Y" : "N", QString::number(0x100 + row + round), "2.0A (11 bits)", "8",
                              QString::number(100 + round)};
        for (int b = 0; b < 8; ++b) fields.append(QString::number((row * 8 + b + round) % 1440));
        fields.append(QStringLiteral("Pasted frame %1/%2").arg(row).arg(round));
        text += fields.join('\t') + '\n';
    }
    return text;
}

} // namespace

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
    session.context.canReceiveFile = home / "CAN_Receive_Frames.xml";
    session.context.canSendFile = home / "CAN_Send_Frames.xml";

    // Created once, as the program creates its windows at start-up.
    for (tessera::FrameTable kind : {tessera::FrameTable::Receive, tessera::FrameTable::Transmit}) {
        tessera::FramesWindow window(kind, session, services);
        const char* name = kind == tessera::FrameTable::Receive ? "receive" : "transmit";
        const auto opened = time([&] { window.hide(); },
                                 [&] {
                                     window.show();
                                     window.repaint();
                                     QApplication::processEvents();
                                 });
        report((std::string("open the ") + name + " window on 512 full rows until painted").c_str(), opened);

        const auto saved = time([&] { window.show(); }, [&] { window.btnOkClick(); });
        if (window.isVisible() || !recording.prompt.errors.isEmpty()) {
            std::fprintf(stderr, "OK did not save: %s\n", qPrintable(recording.prompt.errors.join('\n')));
            return 1;
        }
        report((std::string("OK (check and save) of 512 full ") + name + " rows").c_str(), saved);
    }

    tessera::FramesWindow receive(tessera::FrameTable::Receive, session, services);
    receive.show();
    int round = 0;
    QString text;
    const auto pasted = time(
        [&] {
            text = spreadsheet(++round);
            receive.table()->selectCell(0, static_cast<std::size_t>(tessera::ReceiveColumn::Enable));
        },
        [&] {
            receive.table()->pasteText(text);
            QApplication::processEvents();
        });
    if (receive.table()->table().cell(511, 14) != QStringLiteral("Pasted frame 511/%1").arg(round).toStdString()) {
        std::fprintf(stderr, "the paste did not land\n");
        return 1;
    }
    report("paste 512 x 14 cells into the receive window", pasted);
    return 0;
}
