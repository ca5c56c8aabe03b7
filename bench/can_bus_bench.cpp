// Listening to a busy CAN bus: a second of 5,000 frames a second (200
// identifiers, half of them configured) taken by the listening window as an
// adapter hands them over, 50 at a time, with the ten drawings of that second
// painted; and the core alone counting and decoding them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <vector>

#include "configuration_writer.h"
#include "core/can_bus/bus_decoding.h"
#include "core/can_bus/bus_statistics.h"
#include "core/can_bus/bus_text.h"
#include "core/language/string_table.h"
#include "core/platform/paths.h"
#include "recording_services.h"
#include "stand_in_can_bus.h"
#include "ui/can/frames_window.h"
#include "ui/can_bus/listen_window.h"

namespace tessera {
namespace {

constexpr int kFramesASecond = 5000;
constexpr int kFramesAHandOver = 50;
constexpr std::size_t kIdentifiers = 200;

// One second of the bus: the configured identifiers and as many unknown ones, in turn.
std::vector<CanFrame> oneSecondOf(const BusDecoding& decoding)
{
    std::vector<FrameKey> keys;
    for (const ConfiguredFrame& frame : decoding.frames()) {
        if (keys.size() == kIdentifiers / 2) break;
        keys.push_back(frame.key);
    }
    for (std::uint32_t i = 0; keys.size() < kIdentifiers; ++i) keys.push_back({0x18DA0000u + i, true, false});
    std::vector<CanFrame> frames;
    for (int i = 0; i < kFramesASecond; ++i) {
        CanFrame frame;
        const FrameKey& key = keys[static_cast<std::size_t>(i) % keys.size()];
        frame.identifier = key.identifier;
        frame.extended = key.extended;
        frame.length = 8;
        frame.data = {static_cast<std::uint8_t>(i), 1, 2, 3, 4, 5, 6, 7};
        frame.time = 1'700'000'000'000'000 + i * 200;
        frames.push_back(frame);
    }
    return frames;
}

void listenWindowTakesASecondOf5000FramesWithItsTenDrawings(benchmark::State& state)
{
    const QTemporaryDir folder;
    const std::filesystem::path home = pathFromUtf8(folder.path().toStdString());
    testing::writeFullConfiguration(home, 512);
    RecordingServices recording;
    StandInCanBuses buses;
    Services services = recording.services();
    Services standIn{services.prompt,        services.fileDialogs, services.urlOpener,
                     services.programRunner, services.icmpEcho,    services.clock,
                     services.httpClient,    services.udpPorts,    buses};
    Session session;
    session.context.parGenFile = home / "ParGen.xml";
    session.context.bacnetAccessFile = home / "BACnet_Master_Access.xml";
    session.context.canReceiveFile = home / "CAN_Receive_Frames.xml";
    session.context.canSendFile = home / "CAN_Send_Frames.xml";
    FramesWindow receive(StoredTable::CanReceive, session, standIn);
    ListenWindow window(session, standIn, receive);
    window.resize(1200, 700);
    window.show();
    QApplication::processEvents();
    window.btnConnectClick();
    if (!buses.last || !window.listening()) {
        state.SkipWithError("the stand-in adapter was not connected");
        return;
    }
    const std::vector<CanFrame> second = oneSecondOf(window.decoding());
    for (auto _ : state) {
        window.btnClearClick();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (int at = 0; at < kFramesASecond; at += kFramesAHandOver) {
            ReceivedFrames received;
            received.frames.assign(second.begin() + at, second.begin() + at + kFramesAHandOver);
            buses.last->hand(received);
            // The window's timer draws ten times a second.
            if ((at + kFramesAHandOver) % (kFramesASecond / 10) == 0) {
                window.refresh();
                window.repaint();
                QApplication::processEvents();
            }
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (window.statistics().frames() != kFramesASecond ||
            window.statistics().identifiers().size() != kIdentifiers) {
            state.SkipWithError("not every frame was taken");
            break;
        }
    }
    state.counters["frames/s"] = benchmark::Counter(kFramesASecond, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(listenWindowTakesASecondOf5000FramesWithItsTenDrawings)->UseManualTime()->Unit(benchmark::kMillisecond);

void countAndDecodeASecondOf5000Frames(benchmark::State& state)
{
    const QTemporaryDir folder;
    const std::filesystem::path home = pathFromUtf8(folder.path().toStdString());
    testing::writeFullConfiguration(home, 512);
    const BusDecodingRead read = readBusDecoding(ConfigurationFiles::in(home));
    const std::vector<CanFrame> second = oneSecondOf(read.decoding);
    const StringTable strings;
    for (auto _ : state) {
        BusStatistics statistics;
        for (const CanFrame& frame : second) statistics.add(frame);
        // What one drawing of every line makes.
        std::size_t characters = 0;
        for (const IdentifierSeen& seen : statistics.identifiers()) {
            characters += frameMeaningText(read.decoding, seen.key, seen.last.length, strings).size() +
                          frameMemoryText(read.decoding, seen.key, strings).size();
        }
        benchmark::DoNotOptimize(characters);
    }
}
BENCHMARK(countAndDecodeASecondOf5000Frames)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
