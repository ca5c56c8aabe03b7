// The windows as their user meets them: start-up to the main window shown, a
// frame window opened on 512 full rows, OK (check and save), a paste of a
// whole sheet (with the live checks of its rows), and the resident memory with every window open on full tables.
// Times are measured around the step alone (manual time), the set-up before
// it is not counted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "configuration_writer.h"
#include "core/can/frame_columns.h"
#include "core/platform/paths.h"
#include "core/session/settings_file.h"
#include "large_dbc_file.h"
#include "large_ede_file.h"
#include "recording_services.h"
#include "ui/app/about_dialog.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/bacnet/import_ede_window.h"
#include "ui/can/import_dbc_window.h"
#include "ui/can/frames_window.h"
#include "ui/memory/memory_map_window.h"
#include "ui/options/options_dialog.h"
#include "ui/projects/new_project_dialog.h"
#include "ui/projects/open_conf_dialog.h"
#include "ui/settings/par_gen_dialog.h"
#include "core/bacnet/request_columns.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/live_check.h"
#include "ui/update/boot_tcp_dialog.h"

namespace tessera {
namespace {

// Times one step; the iteration's time is the step's alone.
void timeStep(benchmark::State& state, const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

std::filesystem::path pathOf(const QTemporaryDir& folder)
{
    return pathFromUtf8(folder.path().toStdString());
}

// A program folder whose remembered configuration is the maximal one.
void writeHomeWithFullConfiguration(const std::filesystem::path& home)
{
    std::filesystem::create_directories(home / "PROJECTS" / "Full");
    testing::writeFullConfiguration(home / "PROJECTS" / "Full", 512);
    RememberedSettings settings = defaultSettings();
    settings.confName = "Full";
    if (!writeSettingsFile(home / "Tessera.xml", settings)) throw std::runtime_error("cannot write Tessera.xml");
}

void startUpToMainWindowShown(benchmark::State& state)
{
    for (auto _ : state) {
        const QTemporaryDir home;
        RecordingServices recording;
        timeStep(state, [&] {
            Configurator configurator(home.path(), recording.services());
            configurator.mainWindow().show();
            configurator.mainWindow().repaint();
            QApplication::processEvents();
        });
    }
}
BENCHMARK(startUpToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame window created once, as at start-up, over the maximal configuration.
struct FullFramesWindow {
    explicit FullFramesWindow(StoredTable kind) : home(pathOf(folder))
    {
        testing::writeFullConfiguration(home, 512);
        session.context.swCode = "VK31840";
        session.context.canReceiveFile = home / "CAN_Receive_Frames.xml";
        session.context.canSendFile = home / "CAN_Send_Frames.xml";
        window = std::make_unique<FramesWindow>(kind, session, services);
    }

    QTemporaryDir folder;
    std::filesystem::path home;
    RecordingServices recording;
    Services services = recording.services();
    Session session;
    std::unique_ptr<FramesWindow> window;
};

void openFramesWindowOn512FullRows(benchmark::State& state, StoredTable kind)
{
    FullFramesWindow full(kind);
    for (auto _ : state) {
        full.window->hide();
        timeStep(state, [&] {
            full.window->show();
            full.window->repaint();
            QApplication::processEvents();
        });
    }
}
BENCHMARK_CAPTURE(openFramesWindowOn512FullRows, receive, StoredTable::CanReceive)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openFramesWindowOn512FullRows, transmit, StoredTable::CanTransmit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void okFramesWindowOn512FullRows(benchmark::State& state, StoredTable kind)
{
    FullFramesWindow full(kind);
    for (auto _ : state) {
        full.window->show();
        timeStep(state, [&] { full.window->btnOkClick(); });
        if (full.window->isVisible() || !full.recording.prompt.errors.isEmpty()) {
            state.SkipWithError("OK did not save");
            break;
        }
    }
}
BENCHMARK_CAPTURE(okFramesWindowOn512FullRows, receive, StoredTable::CanReceive)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(okFramesWindowOn512FullRows, transmit, StoredTable::CanTransmit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The BACnet access window created once, as at start-up, over 512 read and
// 512 write requests with every field filled.
struct FullBacnetAccessWindow {
    FullBacnetAccessWindow() : home(pathOf(folder))
    {
        testing::writeFullConfiguration(home, 512);
        session.context.swCode = "VK31840";
        session.context.parGenFile = home / "ParGen.xml";
        session.context.bacnetAccessFile = home / "BACnet_Master_Access.xml";
        window = std::make_unique<BacnetAccessWindow>(session, services);
    }

    QTemporaryDir folder;
    std::filesystem::path home;
    RecordingServices recording;
    Services services = recording.services();
    Session session;
    std::unique_ptr<BacnetAccessWindow> window;
};

void openBacnetAccessWindowOn512And512FullRows(benchmark::State& state)
{
    FullBacnetAccessWindow full;
    for (auto _ : state) {
        full.window->hide();
        timeStep(state, [&] {
            full.window->show();
            full.window->repaint();
            QApplication::processEvents();
        });
    }
}
BENCHMARK(openBacnetAccessWindowOn512And512FullRows)->UseManualTime()->Unit(benchmark::kMillisecond);

void okBacnetAccessWindowOn512And512FullRows(benchmark::State& state)
{
    FullBacnetAccessWindow full;
    for (auto _ : state) {
        full.window->show();
        timeStep(state, [&] { full.window->btnOkClick(); });
        if (full.window->isVisible() || !full.recording.prompt.errors.isEmpty()) {
            state.SkipWithError("OK did not save");
            break;
        }
    }
}
BENCHMARK(okBacnetAccessWindowOn512And512FullRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// The EDE import window listing a device of 10,000 objects: the file read,
// the rows made and shown until painted.
// The import window set to an EDE file of that many objects.
struct ImportWindowOnEdeFile {
    explicit ImportWindowOnEdeFile(int objects)
    {
        const std::filesystem::path file = pathOf(folder) / "device.csv";
        testing::writeText(file, largeEdeFile(objects));
        window.setEdeFile(file);
        window.setBacnetType(0);
    }
    const QTemporaryDir folder;
    RecordingServices recording;
    Services services = recording.services();
    Session session;
    ImportEdeWindow window{session, services};
};

void listTenThousandEdeObjectsInTheImportWindow(benchmark::State& state)
{
    ImportWindowOnEdeFile import(kLargeEdeObjects);
    ImportEdeWindow& window = import.window;
    for (auto _ : state) {
        window.hide();
        timeStep(state, [&] {
            window.show();
            window.repaint();
            QApplication::processEvents();
        });
        if (window.objects().size() != static_cast<std::size_t>(kLargeEdeObjects)) {
            state.SkipWithError("not every object was listed");
            break;
        }
    }
}
BENCHMARK(listTenThousandEdeObjectsInTheImportWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// The CAN database import window on a machine's 2,000 messages: listing
// them (the file read, the rows made, shown until painted), and a filter
// typed there that leaves one row (the rows hidden, painted).
struct ImportWindowOnDbcFile {
    ImportWindowOnDbcFile()
    {
        const std::filesystem::path file = pathOf(folder) / "machine.dbc";
        testing::writeText(file, largeDbcFile());
        window.setDbcFile(file, StoredTable::CanReceive);
    }
    const QTemporaryDir folder;
    RecordingServices recording;
    Services services = recording.services();
    Session session;
    ImportDbcWindow window{session, services};
};

void listTwoThousandDbcMessagesInTheImportWindow(benchmark::State& state)
{
    ImportWindowOnDbcFile import;
    ImportDbcWindow& window = import.window;
    for (auto _ : state) {
        window.hide();
        timeStep(state, [&] {
            window.show();
            window.repaint();
            QApplication::processEvents();
        });
        if (window.grid()->table().rowCount() != kLargeDbcMessages) {
            state.SkipWithError("not every message was listed");
            break;
        }
    }
}
BENCHMARK(listTwoThousandDbcMessagesInTheImportWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void filterTwoThousandDbcMessagesInTheImportWindow(benchmark::State& state)
{
    ImportWindowOnDbcFile import;
    ImportDbcWindow& window = import.window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.filter()->clear();
        QApplication::processEvents();
        timeStep(state, [&] {
            window.filter()->setText("signal_1999_7");
            window.repaint();
            QApplication::processEvents();
        });
        if (window.grid()->isRowHidden(1999) || !window.grid()->isRowHidden(0)) {
            state.SkipWithError("the filter did not leave the one message");
            break;
        }
    }
}
BENCHMARK(filterTwoThousandDbcMessagesInTheImportWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// The memory map window over the maximal configuration (about 21,000 routes
// and 1,300 overlaps): the files read, the grid and the lists filled and
// shown until painted.
void openMemoryMapWindowOnTheMaximalConfiguration(benchmark::State& state)
{
    const QTemporaryDir folder;
    const std::filesystem::path home = pathOf(folder);
    testing::writeFullConfiguration(home, 512);
    RecordingServices recording;
    Services services = recording.services();
    Session session;
    session.context.parGenFile = home / "ParGen.xml";
    session.context.bacnetAccessFile = home / "BACnet_Master_Access.xml";
    session.context.canReceiveFile = home / "CAN_Receive_Frames.xml";
    session.context.canSendFile = home / "CAN_Send_Frames.xml";
    MemoryMapWindow window(session, services);
    for (auto _ : state) {
        window.hide();
        timeStep(state, [&] {
            window.show();
            window.repaint();
            QApplication::processEvents();
        });
        if (window.map().routes.size() < 20000) {
            state.SkipWithError("the maximal configuration was not mapped");
            break;
        }
    }
}
BENCHMARK(openMemoryMapWindowOnTheMaximalConfiguration)->UseManualTime()->Unit(benchmark::kMillisecond);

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

void pasteASheetIntoTheReceiveWindow(benchmark::State& state)
{
    FullFramesWindow full(StoredTable::CanReceive);
    full.window->show();
    int round = 0;
    for (auto _ : state) {
        const QString text = spreadsheet(++round);
        full.window->table()->selectCell(0, static_cast<std::size_t>(ReceiveColumn::Enable));
        timeStep(state, [&] {
            full.window->table()->pasteText(text);
            QApplication::processEvents();
        });
        if (full.window->table()->table().cell(511, 14) !=
            QStringLiteral("Pasted frame 511/%1").arg(round).toStdString()) {
            state.SkipWithError("the paste did not land");
            break;
        }
    }
}
BENCHMARK(pasteASheetIntoTheReceiveWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// 512 lines of the 15 visible read columns as a technician pastes them from a
// sheet, every seventh request with an instance the check refuses.
QString readRequestSheet(int round)
{
    QString text;
    for (int row = 0; row < 512; ++row) {
        const QString instance = row % 7 == 0 ? QStringLiteral("x") : QString::number(row + round);
        const QStringList fields = {"Y",
                                    QStringLiteral("192.168.2.%1").arg(1 + row % 250),
                                    "Analog Input",
                                    instance,
                                    "Present Value (85)",
                                    "4",
                                    "N",
                                    "",
                                    "",
                                    "",
                                    "1000",
                                    "3",
                                    QString::number((row * 2) % 1436),
                                    "0",
                                    QStringLiteral("Pasted request %1/%2").arg(row).arg(round)};
        text += fields.join('\t') + '\n';
    }
    return text;
}

// The paste, then the live checks that mark its every row as OK would, the
// marks drawn: the time from Ctrl+V until the window shows every problem.
void pasteASheetIntoTheReadTableWithLiveChecks(benchmark::State& state)
{
    FullBacnetAccessWindow full;
    full.window->show();
    EditingTable& read = *full.window->table(StoredTable::BacnetRead);
    int round = 0;
    for (auto _ : state) {
        const QString text = readRequestSheet(++round);
        read.selectCell(0, static_cast<std::size_t>(ReadColumn::Enable));
        read.liveCheck()->runPending();
        timeStep(state, [&] {
            read.pasteText(text);
            read.liveCheck()->runPending();
            full.window->repaint();
            QApplication::processEvents();
        });
        if (read.liveCheck()->problemCount() != 74) {
            state.SkipWithError("the live checks did not mark every seventh row");
            break;
        }
    }
}
BENCHMARK(pasteASheetIntoTheReadTableWithLiveChecks)->UseManualTime()->Unit(benchmark::kMillisecond);

// A memory figure of this process from /proc/self/status, in MB: VmRSS the
// resident set, VmHWM its peak so far.
double statusMegabytes(std::string_view key = "VmRSS:")
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key)) return std::stod(line.substr(key.size())) / 1024.0;
    }
    return 0;
}

double residentMegabytes()
{
    return statusMegabytes();
}

// Run alone in its own process (./bench does): every window created and shown
// once over the maximal configuration; the figure is the counter rss_MB.
void memoryWithEveryWindowOpen(benchmark::State& state)
{
    const QTemporaryDir folder;
    writeHomeWithFullConfiguration(pathOf(folder));
    RecordingServices recording;
    Configurator configurator(folder.path(), recording.services());
    for (auto _ : state) {
        QWidget* windows[] = {&configurator.mainWindow(),   &configurator.newProject(), &configurator.openConf(),
                              &configurator.about(),        &configurator.options(),    &configurator.parGen(),
                              &configurator.bacnetAccess(), &configurator.receiveCan(), &configurator.transmitCan(),
                              &configurator.bootTcp()};
        for (QWidget* window : windows) {
            window->show();
            window->repaint();
            QApplication::processEvents();
        }
        if (configurator.receiveCan().table()->table().cell(511, 14).empty()) {
            state.SkipWithError("the receive window did not load the full table");
            break;
        }
    }
    state.counters["rss_MB"] = residentMegabytes();
}
BENCHMARK(memoryWithEveryWindowOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Run alone in its own process (./bench does): the EDE import window shows
// a device of 100,000 objects, then is cancelled. Counters: the resident set
// before, its peak and what stays after the window closed.
void memoryOfTheImportWindowOnAHundredThousandEdeObjects(benchmark::State& state)
{
    constexpr int objects = 100000;
    ImportWindowOnEdeFile import(objects);
    ImportEdeWindow& window = import.window;
    QApplication::processEvents();
    const double before = residentMegabytes();
    for (auto _ : state) {
        window.show();
        window.repaint();
        QApplication::processEvents();
        if (window.grid()->table().rowCount() != static_cast<std::size_t>(objects)) {
            state.SkipWithError("not every object was listed");
            break;
        }
        window.reject();
        QApplication::processEvents();
    }
    state.counters["before_MB"] = before;
    state.counters["peak_MB"] = statusMegabytes("VmHWM:");
    state.counters["after_close_MB"] = residentMegabytes();
}
BENCHMARK(memoryOfTheImportWindowOnAHundredThousandEdeObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
