// candump logs as Open Log and tessera-cli listen --log read them: in pieces,
// counted per identifier and decoded; what is read, written as a log again,
// reads back as the same frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/can_bus/bus_decoding.h"
#include "core/can_bus/bus_statistics.h"
#include "core/can_bus/bus_text.h"
#include "core/can_bus/candump_log.h"
#include "core/can_bus/frame_recording.h"
#include "core/language/string_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    static const StringTable texts;
    static const BusDecoding decoding;
    const std::string_view text = fuzzing::asText(data, size);

    BusStatistics statistics;
    FrameRecording recording;
    std::vector<CanFrame> frames;
    // Pieces of a size the input chooses, as a file is read.
    CandumpReader reader([&](const CanFrame& frame) {
        statistics.add(frame);
        frames.push_back(frame);
    });
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 61;
    for (std::size_t at = 0; at < text.size(); at += piece) reader.feed(text.substr(at, piece));
    const CandumpLogRead read = reader.finish();
    if (read.refused.size() > kMaxListedRefusedLines || read.interfaces.size() > kMaxLogInterfaces) std::abort();
    (void)refusedLinesText(read, texts);
    (void)frameCountsText(statistics, read.canFdFrames, read.errorFrames, texts);
    for (const IdentifierSeen& seen : statistics.identifiers()) {
        (void)frameMeaningText(decoding, seen.key, seen.last.length, texts);
        (void)framePeriodText(seen);
    }

    recording.setInterfaces(read.interfaces);
    std::string written;
    for (const CanFrame& frame : frames) {
        if (!isClassicFrame(frame)) std::abort();
        written += candumpLine(frame, recording.interfaceName(frame)) + "\n";
    }
    std::vector<CanFrame> again;
    (void)readCandumpText(written, [&](const CanFrame& frame) { again.push_back(frame); });
    // The times are written as candump writes them: not before 1970.
    for (CanFrame& frame : frames) frame.time = frame.time < 0 ? 0 : frame.time;
    if (again != frames) std::abort();
    return 0;
}
