#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/io_error.h"
#include "core/can_bus/can_frame.h"

namespace tessera {

class FrameRecording;

// Logs in the format of can-utils' `candump -l`, which canplayer and SavvyCAN
// read: one frame a line, "(1436509052.249713) can0 123#11223344", a 29-bit
// identifier in eight digits ("18FF5001#..."), a remote request "123#R" (or
// "123#R5" with its DLC), a CAN FD frame "123##1..." and an error frame of
// the controller with bit 29 set in an 8-digit identifier.

// A line longer than this is no frame of candump's (a CAN FD frame of 64
// bytes takes about 190 characters); it is refused without being kept.
inline constexpr std::size_t kMaxLogLineLength = 512;
// Interface names a log may hold (CanFrame::interface is a byte).
inline constexpr std::size_t kMaxLogInterfaces = 256;
inline constexpr std::size_t kMaxLogInterfaceName = 64;
// Refused lines listed with their text; the rest are counted.
inline constexpr std::size_t kMaxListedRefusedLines = 20;

// A line that is no frame as candump writes it: its number (from 1) and its
// start, with every byte that is not printable ASCII shown as "?".
struct RefusedLogLine {
    std::uint64_t line = 0;
    std::string excerpt;

    bool operator==(const RefusedLogLine&) const = default;
};

// What reading a log came to.
struct CandumpLogRead {
    // The interfaces' names in the order of their first line: CanFrame::interface.
    std::vector<std::string> interfaces;
    std::uint64_t lines = 0;
    // Classic frames handed on, remote requests among them.
    std::uint64_t frames = 0;
    // CAN FD frames, well-formed but left out: the converter takes classic
    // frames only. The first one's line.
    std::uint64_t canFdFrames = 0;
    std::uint64_t firstCanFdLine = 0;
    // Error frames of the controller, left out.
    std::uint64_t errorFrames = 0;
    // Every refused line counted, the first kMaxListedRefusedLines listed.
    std::uint64_t refusedLines = 0;
    std::vector<RefusedLogLine> refused;
    // The file could not be read.
    std::optional<IoError> error;

    // Lines there were, and not one of them a frame as candump writes it:
    // no candump log (a log of another tool, a binary file).
    bool noFrameLine() const { return refusedLines > 0 && frames == 0 && canFdFrames == 0 && errorFrames == 0; }
    bool readable() const { return !error && !noFrameLine(); }
};

// Reads a log handed over in pieces of any size: each classic frame goes to
// the sink as its line ends, so a log of any length takes the memory of one
// line.
class CandumpReader {
public:
    using FrameSink = std::function<void(const CanFrame&)>;
    explicit CandumpReader(FrameSink sink) : sink_(std::move(sink)) {}

    void feed(std::string_view bytes);
    // The last line, also without a line end; then what was read.
    CandumpLogRead finish();

private:
    void takeLine(std::string_view line);
    void refuse(std::string_view line);
    // The interface's index, or nullopt when the log names too many.
    std::optional<std::uint8_t> interfaceIndex(std::string_view name);

    FrameSink sink_;
    CandumpLogRead read_;
    std::string pending_;
    bool overlong_ = false;
};

// The whole text of a log.
CandumpLogRead readCandumpText(std::string_view text, const CandumpReader::FrameSink& sink);
// A log file, read in pieces; a file that is not a regular file (a folder,
// a FIFO) is refused unread.
CandumpLogRead readCandumpLog(const std::filesystem::path& file, const CandumpReader::FrameSink& sink);

// One line as candump -l writes it, without its line end. An interface name
// that candump could not have written (empty, blanks in it) is written "can0".
std::string candumpLine(const CanFrame& frame, std::string_view interface);

// The recording's frames as a log, one line each, written whole and atomically.
IoResult writeCandumpLog(const std::filesystem::path& file, const FrameRecording& recording);

} // namespace tessera
