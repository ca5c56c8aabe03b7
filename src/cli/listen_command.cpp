#include "cli/listen_command.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/can_socket.h"
#include "cli/exit_codes.h"
#include "core/can_bus/bus_decoding.h"
#include "core/can_bus/bus_statistics.h"
#include "core/can_bus/bus_text.h"
#include "core/can_bus/candump_log.h"
#include "core/language/io_error_text.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/tables/configuration_files.h"

namespace tessera::cli {
namespace {

enum ExitCode { kListened = 0, kCannotOpen = 1, kLogUnreadable = 2 };

constexpr std::string_view kUsage =
    "usage: tessera-cli listen DIR [--plugin socketcan --interface NAME | --log FILE] [--seconds N] [--json]\n";
constexpr int kDefaultSeconds = 10;
constexpr int kMostSeconds = 86400;

struct Arguments {
    std::filesystem::path folder;
    std::optional<std::string> plugin;
    std::optional<std::string> interface;
    std::optional<std::filesystem::path> log;
    int seconds = kDefaultSeconds;
    bool json = false;
};

std::optional<Arguments> parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    Arguments args;
    std::optional<std::string> folder;
    bool seconds = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--plugin" && hasValue && !args.plugin) {
            args.plugin = arguments[++i];
        } else if (argument == "--interface" && hasValue && !args.interface) {
            args.interface = arguments[++i];
        } else if (argument == "--log" && hasValue && !args.log) {
            args.log = pathFromUtf8(arguments[++i]);
        } else if (argument == "--seconds" && hasValue && !seconds) {
            const std::string& value = arguments[++i];
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), args.seconds);
            if (error != std::errc() || end != value.data() + value.size() || args.seconds < 1 ||
                args.seconds > kMostSeconds) {
                err << "tessera-cli listen: --seconds takes 1 to " << kMostSeconds << ", not \"" << value << "\"\n"
                    << kUsage;
                return std::nullopt;
            }
            seconds = true;
        } else if (argument == "--json" && !args.json) {
            args.json = true;
        } else if (!argument.starts_with("--") && !folder) {
            folder = argument;
        } else {
            err << "tessera-cli listen: unexpected argument \"" << argument << "\"\n" << kUsage;
            return std::nullopt;
        }
    }
    // A log, or an interface of a plugin; --seconds only for a live bus.
    const bool live = args.interface.has_value();
    if (!folder || live == args.log.has_value() || (args.plugin && !live) || (seconds && !live)) {
        err << kUsage;
        return std::nullopt;
    }
    args.folder = pathFromUtf8(*folder);
    return args;
}

std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + '"';
}

struct Summary {
    std::string source;
    BusStatistics statistics;
    std::uint64_t canFdFrames = 0;
    std::uint64_t errorFrames = 0;
    const CandumpLogRead* log = nullptr;
};

void printText(const Summary& summary, const BusDecoding& decoding, const StringTable& texts, std::ostream& out)
{
    out << summary.source << ": "
        << frameCountsText(summary.statistics, summary.canFdFrames, summary.errorFrames, texts) << '\n';
    for (const IdentifierSeen& seen : summary.statistics.identifiers()) {
        const std::string period = framePeriodText(seen);
        out << canIdentifierText(seen.key.identifier, seen.key.extended) << "  "
            << frameFormatText(seen.key.extended, texts) << "  DLC " << int(seen.last.length) << "  " << seen.count
            << "x  " << (period.empty() ? std::string("-") : period + " ms") << "  ["
            << (seen.key.remote ? std::string("R") : canDataText(seen.last)) << "]  "
            << frameMeaningText(decoding, seen.key, seen.last.length, texts);
        const std::string memory = frameMemoryText(decoding, seen.key, texts);
        if (!memory.empty()) out << ": " << memory;
        out << '\n';
    }
    const std::vector<std::uint32_t> notHeard = decoding.notSeen(summary.statistics);
    if (!notHeard.empty()) out << withoutAccelerator(texts.text(Text::ListenNotSeenLabel)) << '\n';
    for (const std::uint32_t index : notHeard) {
        const ConfiguredFrame& frame = decoding.frames()[index];
        out << "  " << canIdentifierText(frame.key.identifier, frame.key.extended) << "  "
            << frameMeaningText(decoding, frame.key, frame.length, texts);
        if (!frame.mnemonic.empty()) out << " (" << frame.mnemonic << ')';
        out << '\n';
    }
}

void printJson(const Summary& summary, const BusDecoding& decoding, const StringTable& texts, std::ostream& out)
{
    const BusStatistics& statistics = summary.statistics;
    out << "{\n  \"source\": " << jsonString(summary.source) << ",\n  \"frames\": " << statistics.frames()
        << ",\n  \"frames_not_listed\": " << statistics.framesNotListed()
        << ",\n  \"can_fd_frames\": " << summary.canFdFrames << ",\n  \"error_frames\": " << summary.errorFrames
        << ",\n  \"identifiers\": [";
    bool first = true;
    for (const IdentifierSeen& seen : statistics.identifiers()) {
        const std::string period = framePeriodText(seen);
        out << (first ? "\n    " : ",\n    ")
            << "{\"identifier\": " << jsonString(canIdentifierText(seen.key.identifier, seen.key.extended))
            << ", \"extended\": " << (seen.key.extended ? "true" : "false")
            << ", \"remote\": " << (seen.key.remote ? "true" : "false") << ", \"dlc\": " << int(seen.last.length)
            << ", \"count\": " << seen.count << ", \"period_ms\": " << (period.empty() ? "null" : period)
            << ", \"data\": " << jsonString(seen.key.remote ? std::string() : canDataText(seen.last))
            << ", \"configured\": " << (decoding.framesOf(seen.key).empty() ? "false" : "true")
            << ", \"meaning\": " << jsonString(frameMeaningText(decoding, seen.key, seen.last.length, texts))
            << ", \"memory\": " << jsonString(frameMemoryText(decoding, seen.key, texts)) << "}";
        first = false;
    }
    out << (first ? "],\n" : "\n  ],\n") << "  \"not_heard\": [";
    first = true;
    for (const std::uint32_t index : decoding.notSeen(statistics)) {
        const ConfiguredFrame& frame = decoding.frames()[index];
        out << (first ? "\n    " : ",\n    ") << "{\"table\": \""
            << (frame.table == StoredTable::CanReceive ? "can_receive" : "can_transmit") << "\", \"row\": " << frame.row
            << ", \"identifier\": " << jsonString(canIdentifierText(frame.key.identifier, frame.key.extended))
            << ", \"extended\": " << (frame.key.extended ? "true" : "false") << ", \"dlc\": " << int(frame.length)
            << ", \"mnemonic\": " << jsonString(frame.mnemonic) << "}";
        first = false;
    }
    out << (first ? "],\n" : "\n  ],\n") << "  \"refused_lines\": [";
    first = true;
    if (summary.log) {
        for (const RefusedLogLine& line : summary.log->refused) {
            out << (first ? "\n    " : ",\n    ") << "{\"line\": " << line.line
                << ", \"text\": " << jsonString(line.excerpt) << "}";
            first = false;
        }
    }
    out << (first ? "]" : "\n  ]") << ",\n  \"refused_line_count\": " << (summary.log ? summary.log->refusedLines : 0)
        << "\n}\n";
}

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Arguments> args = parse(arguments, err);
    if (!args) return kUsageError;
    std::error_code error;
    if (!std::filesystem::is_directory(args->folder, error)) {
        err << "tessera-cli listen: " << utf8FromPath(args->folder) << " is not a configuration folder\n";
        return kNoSuchFolder;
    }
    const StringTable texts;
    const BusDecodingRead configuration = readBusDecoding(ConfigurationFiles::in(args->folder));
    if (configuration.error) {
        err << "warning: " << texts.text(Text::ListenConfigurationUnreadable) << formatIoError(*configuration.error)
            << '\n';
    }
    Summary summary;
    CandumpLogRead read;
    if (args->log) {
        read = readCandumpLog(*args->log, [&](const CanFrame& frame) { summary.statistics.add(frame); });
        if (read.error) {
            err << "tessera-cli listen: cannot read " << formatIoError(*read.error) << '\n';
            return kLogUnreadable;
        }
        if (read.noFrameLine()) {
            err << "tessera-cli listen: " << utf8FromPath(*args->log) << ": " << texts.text(Text::ListenNotALog)
                << '\n';
            return kLogUnreadable;
        }
        if (!args->json && read.refusedLines > 0) err << refusedLinesText(read, texts) << '\n';
        summary.source = utf8FromPath(*args->log);
        summary.canFdFrames = read.canFdFrames;
        summary.errorFrames = read.errorFrames;
        summary.log = &read;
    } else {
        // Qt SerialBus's other plugins are the window's: this program reads SocketCAN itself.
        if (args->plugin && *args->plugin != "socketcan") {
            err << "tessera-cli listen: the plugin \"" << *args->plugin
                << "\" is listened to in the window Listen to CAN Bus; tessera-cli reads SocketCAN interfaces "
                   "(--plugin socketcan)\n";
            return kCannotOpen;
        }
        std::string reason;
        const std::unique_ptr<SystemCanSocket> socket = SystemCanSocket::open(*args->interface, reason);
        if (!socket) {
            err << "tessera-cli listen: " << reason << '\n';
            return kCannotOpen;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(args->seconds);
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
            SystemCanSocket::Heard heard;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
            if (!socket->receive(std::max(left, std::chrono::milliseconds(1)), heard, reason)) {
                err << "tessera-cli listen: " << *args->interface << ": " << reason << '\n';
                return kCannotOpen;
            }
            for (const CanFrame& frame : heard.frames) summary.statistics.add(frame);
            summary.canFdFrames += heard.canFdFrames;
            summary.errorFrames += heard.errorFrames;
        }
        summary.source = *args->interface;
    }
    if (args->json) {
        printJson(summary, configuration.decoding, texts, out);
    } else {
        printText(summary, configuration.decoding, texts, out);
    }
    return kListened;
}

} // namespace

Command listenCommand()
{
    return {"listen", "listen DIR [--plugin socketcan --interface NAME | --log FILE] [--seconds N] [--json]",
            "the frames on a SocketCAN interface (for N seconds, 10 unless told) or in a candump log, decoded by the "
            "configuration: each identifier's count, period, last data and receive or transmit row, and the "
            "configured frames not heard",
            run, "0 listened, 1 the interface could not be opened, 2 the log cannot be read"};
}

} // namespace tessera::cli
