#include "core/can_bus/candump_log.h"

#include <algorithm>
#include <cstdio>

#include "core/base/atomic_file.h"
#include "core/can_bus/frame_recording.h"
#include "core/platform/platform_files.h"

namespace tessera {
namespace {

// An error frame of the controller: bit 29 set in an 8-digit identifier.
constexpr std::uint32_t kLargestErrorFrame = 0x3FFFFFFF;
constexpr std::size_t kCanFdBytes = 64;
constexpr std::size_t kExcerptLength = 80;
// Digits of the seconds: candump writes ten, enough until the year 2286.
constexpr std::size_t kMaxSecondDigits = 12;
constexpr std::size_t kMaxFractionDigits = 9;
constexpr std::size_t kReadPiece = 1 << 16;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads the next run of characters that are not blanks.
std::string_view token(std::string_view& rest)
{
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    std::size_t end = 0;
    while (end < rest.size() && !blank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// "(1436509052.249713)" in microseconds.
std::optional<std::int64_t> timestamp(std::string_view text)
{
    if (text.size() < 4 || text.front() != '(' || text.back() != ')') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > kMaxSecondDigits) return std::nullopt;
    const std::string_view seconds = text.substr(0, dot);
    const std::string_view fraction = text.substr(dot + 1);
    if (fraction.empty() || fraction.size() > kMaxFractionDigits) return std::nullopt;
    std::int64_t value = 0;
    for (char c : seconds) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    std::int64_t micro = 0;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const char c = fraction[i];
        if (c < '0' || c > '9') return std::nullopt;
        if (i < 6) micro = micro * 10 + (c - '0');
    }
    for (std::size_t i = fraction.size(); i < 6; ++i) micro *= 10;
    return value * 1000000 + micro;
}

// Pairs of hexadecimal digits, each pair optionally after a ".", at most
// `most` bytes; the count, or nullopt.
std::optional<std::size_t> dataBytes(std::string_view text, std::size_t most, std::uint8_t* out)
{
    std::size_t count = 0;
    while (!text.empty()) {
        // A dot stands only between two bytes.
        if (text.front() == '.' && count > 0 && text.size() > 1) text.remove_prefix(1);
        if (text.size() < 2 || count == most) return std::nullopt;
        const int high = hexDigit(text[0]);
        const int low = hexDigit(text[1]);
        if (high < 0 || low < 0) return std::nullopt;
        if (out) out[count] = static_cast<std::uint8_t>(high * 16 + low);
        ++count;
        text.remove_prefix(2);
    }
    return count;
}

enum class FrameKind { Classic, CanFd, Error, Malformed };

// "123#1122", "18FF5001#R", "123##1AA": the frame part of a line.
FrameKind parseFrame(std::string_view text, CanFrame& frame)
{
    const std::size_t hash = text.find('#');
    if (hash != 3 && hash != 8) return FrameKind::Malformed;
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < hash; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) return FrameKind::Malformed;
        id = id * 16 + static_cast<std::uint32_t>(digit);
    }
    frame.extended = hash == 8;
    std::string_view rest = text.substr(hash + 1);
    bool error = false;
    if (!frame.extended && id > kLargestStandardIdentifier) return FrameKind::Malformed;
    if (frame.extended && id > kLargestExtendedIdentifier) {
        if (id > kLargestErrorFrame) return FrameKind::Malformed;
        error = true;
    }
    frame.identifier = id;

    if (!rest.empty() && rest.front() == '#') {
        // CAN FD: one digit of flags, then up to 64 bytes.
        if (rest.size() < 2 || hexDigit(rest[1]) < 0) return FrameKind::Malformed;
        if (!dataBytes(rest.substr(2), kCanFdBytes, nullptr)) return FrameKind::Malformed;
        return error ? FrameKind::Malformed : FrameKind::CanFd;
    }
    if (!rest.empty() && (rest.front() == 'R' || rest.front() == 'r')) {
        frame.remote = true;
        rest.remove_prefix(1);
        if (rest.size() >= 1 && rest.front() >= '0' && rest.front() <= '8') {
            frame.length = static_cast<std::uint8_t>(rest.front() - '0');
            rest.remove_prefix(1);
        }
    } else {
        // A raw DLC of 9 to 15 for eight bytes follows an underscore.
        const std::size_t underscore = rest.find('_');
        std::string_view bytes = rest.substr(0, underscore);
        const auto count = dataBytes(bytes, kClassicFrameBytes, frame.data.data());
        if (!count) return FrameKind::Malformed;
        frame.length = static_cast<std::uint8_t>(*count);
        rest = underscore == std::string_view::npos ? std::string_view() : rest.substr(underscore);
        if (!rest.empty()) {
            if (rest.size() != 2 || *count != kClassicFrameBytes || hexDigit(rest[1]) < 9) return FrameKind::Malformed;
            rest = {};
        }
    }
    if (!rest.empty()) return FrameKind::Malformed;
    return error ? FrameKind::Error : FrameKind::Classic;
}

bool writableInterface(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxLogInterfaceName &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127; });
}

} // namespace

void CandumpReader::feed(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!overlong_) {
            if (pending_.size() + piece.size() > kMaxLogLineLength) {
                // Kept only as far as the excerpt shows it.
                pending_.append(piece.substr(0, kExcerptLength));
                overlong_ = true;
            } else {
                pending_.append(piece);
            }
        }
        if (end == std::string_view::npos) return;
        ++read_.lines;
        if (overlong_)
            refuse(pending_);
        else
            takeLine(pending_);
        pending_.clear();
        overlong_ = false;
        bytes.remove_prefix(end + 1);
    }
}

CandumpLogRead CandumpReader::finish()
{
    if (!pending_.empty() || overlong_) {
        ++read_.lines;
        if (overlong_)
            refuse(pending_);
        else
            takeLine(pending_);
        pending_.clear();
        overlong_ = false;
    }
    return std::move(read_);
}

void CandumpReader::takeLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = line;
    const std::string_view time = token(rest);
    if (time.empty()) return; // a blank line
    const std::string_view interface = token(rest);
    const std::string_view frameText = token(rest);
    // candump -x marks a frame received or transmitted by the adapter.
    const std::string_view direction = token(rest);
    const std::string_view further = token(rest);
    const auto micro = timestamp(time);
    CanFrame frame;
    const FrameKind kind = frameText.empty() ? FrameKind::Malformed : parseFrame(frameText, frame);
    // An interface name is what candump writes, printable ASCII: what is read is written back the same.
    if (!micro || !writableInterface(interface) || kind == FrameKind::Malformed ||
        !(direction.empty() || direction == "R" || direction == "T") || !further.empty()) {
        return refuse(line);
    }
    if (kind == FrameKind::CanFd) {
        if (read_.canFdFrames++ == 0) read_.firstCanFdLine = read_.lines;
        return;
    }
    if (kind == FrameKind::Error) {
        ++read_.errorFrames;
        return;
    }
    const auto index = interfaceIndex(interface);
    if (!index) return refuse(line);
    frame.time = *micro;
    frame.interface = *index;
    ++read_.frames;
    if (sink_) sink_(frame);
}

void CandumpReader::refuse(std::string_view line)
{
    if (read_.refusedLines++ >= kMaxListedRefusedLines) return;
    std::string excerpt(line.substr(0, kExcerptLength));
    for (char& c : excerpt) {
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
    }
    read_.refused.push_back({read_.lines, std::move(excerpt)});
}

std::optional<std::uint8_t> CandumpReader::interfaceIndex(std::string_view name)
{
    auto& names = read_.interfaces;
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<std::uint8_t>(found - names.begin());
    if (names.size() == kMaxLogInterfaces) return std::nullopt;
    names.emplace_back(name);
    return static_cast<std::uint8_t>(names.size() - 1);
}

CandumpLogRead readCandumpText(std::string_view text, const CandumpReader::FrameSink& sink)
{
    CandumpReader reader(sink);
    reader.feed(text);
    return reader.finish();
}

CandumpLogRead readCandumpLog(const std::filesystem::path& file, const CandumpReader::FrameSink& sink)
{
    platform::FileToRead in(file);
    if (in.state() != platform::FileToRead::State::Open) {
        // readFile words what the name is instead (nothing, a folder, a FIFO).
        CandumpLogRead failed;
        failed.error = readFile(file, 0).error.value_or(IoError{file, in.reason(), {}});
        return failed;
    }
    CandumpReader reader(sink);
    std::string piece(kReadPiece, '\0');
    while (true) {
        const std::optional<std::size_t> count = in.read(piece.data(), piece.size());
        if (!count) {
            CandumpLogRead failed;
            failed.error = IoError{file, in.reason(), {}};
            return failed;
        }
        if (*count == 0) break;
        reader.feed(std::string_view(piece.data(), *count));
    }
    return reader.finish();
}

std::string candumpLine(const CanFrame& frame, std::string_view interface)
{
    const std::int64_t time = std::max<std::int64_t>(frame.time, 0);
    char text[96];
    int length = std::snprintf(text, sizeof text, "(%010lld.%06lld) ", static_cast<long long>(time / 1000000),
                               static_cast<long long>(time % 1000000));
    std::string line(text, static_cast<std::size_t>(length));
    line += writableInterface(interface) ? interface : std::string_view("can0");
    length =
        std::snprintf(text, sizeof text, frame.extended ? " %08X#" : " %03X#", static_cast<unsigned>(frame.identifier));
    line.append(text, static_cast<std::size_t>(length));
    const std::uint8_t count = std::min(frame.length, kClassicFrameBytes);
    if (frame.remote) {
        line += 'R';
        if (count > 0) line += static_cast<char>('0' + count);
        return line;
    }
    for (std::uint8_t i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "%02X", frame.data[i]);
        line += text;
    }
    return line;
}

IoResult writeCandumpLog(const std::filesystem::path& file, const FrameRecording& recording)
{
    std::string bytes;
    bytes.reserve(recording.size() * 48);
    for (std::size_t i = 0; i < recording.size(); ++i) {
        const CanFrame& frame = recording.at(i);
        bytes += candumpLine(frame, recording.interfaceName(frame));
        bytes += '\n';
    }
    return writeFileAtomically(file, bytes);
}

} // namespace tessera
