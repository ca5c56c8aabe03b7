#include "cli/memory_map_command.h"

#include <filesystem>
#include <string>

#include "cli/exit_codes.h"
#include "core/configuration/stored_tables.h"
#include "core/language/plural_forms.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map.h"
#include "core/memory/memory_map_text.h"
#include "core/platform/paths.h"
#include "core/tables/configuration_files.h"

namespace tessera::cli {
namespace {

enum ExitCode { kOk = 0, kUnreadableFile = 2 };

// The table names of the JSON output, fixed for scripts whatever the language.
std::string_view jsonTable(StoredTable table)
{
    return storedTable(table).jsonName;
}

// {"table": "can_receive", "row": 1, "byte": 3}: who uses positions first..last
// and which bytes of its value they hold, counted from 1 (a frame's data byte;
// a request's bytes at first, and at last as "last_byte" when they differ;
// "bit" for a value that holds only some bits of its byte).
std::string jsonUser(const MemoryMap& map, std::uint32_t use, std::uint32_t first, std::uint32_t last)
{
    const MemoryUse& u = map.uses[use];
    std::string json =
        "{\"table\": \"" + std::string(jsonTable(u.user.table)) + "\", \"row\": " + std::to_string(u.user.row);
    json += ", \"byte\": " + std::to_string(valueByte(u, first));
    if (valueByte(u, last) != valueByte(u, first)) json += ", \"last_byte\": " + std::to_string(valueByte(u, last));
    // A value of at most one byte that shares its byte with others: its Start Bit.
    if (!u.wholeBytes()) json += ", \"bit\": " + std::to_string(u.bit);
    return json + "}";
}

std::string jsonRange(std::uint32_t first, std::uint32_t last)
{
    return "\"first\": " + std::to_string(first) + ", \"last\": " + std::to_string(last);
}

// Writes "name": [items...] with one item a line; item(i) gives the i-th.
template <typename Item>
void jsonList(std::ostream& out, const char* name, std::size_t count, Item item, bool last = false)
{
    out << "  \"" << name << "\": [";
    for (std::size_t i = 0; i < count; ++i) out << (i == 0 ? "\n    " : ",\n    ") << item(i);
    out << (count == 0 ? "]" : "\n  ]") << (last ? "\n" : ",\n");
}

void printJson(const MemoryMap& map, std::ostream& out)
{
    out << "{\n  \"free_bytes\": " << map.freeBytes << ",\n";
    jsonList(out, "used", map.uses.size(), [&](std::size_t i) {
        const MemoryUse& use = map.uses[i];
        return "{" + jsonRange(use.first, use.last) +
               ", \"user\": " + jsonUser(map, static_cast<std::uint32_t>(i), use.first, use.last) + "}";
    });
    jsonList(out, "overlaps", map.overlaps.size(), [&](std::size_t i) {
        const MemoryOverlap& overlap = map.overlaps[i];
        std::string users;
        for (std::uint32_t use : overlap.uses) {
            users += (users.empty() ? "" : ", ") + jsonUser(map, use, overlap.first, overlap.last);
        }
        return "{" + jsonRange(overlap.first, overlap.last) + ", \"users\": [" + users + "]}";
    });
    const auto stretch = [&](const MemoryStretch& s) {
        return "{" + jsonRange(s.first, s.last) + ", \"user\": " + jsonUser(map, s.use, s.first, s.last) + "}";
    };
    jsonList(out, "unfed", map.unfed.size(), [&](std::size_t i) { return stretch(map.unfed[i]); });
    jsonList(out, "beyond", map.beyond.size(), [&](std::size_t i) { return stretch(map.beyond[i]); });
    jsonList(out, "routes", map.routes.size(), [&](std::size_t i) {
        const MemoryRoute& route = map.routes[i];
        return "{\"position\": " + std::to_string(route.position) +
               ", \"from\": " + jsonUser(map, route.from, route.position, route.position) +
               ", \"to\": " + jsonUser(map, route.to, route.position, route.position) + "}";
    });
    out << "  \"routes_left_out\": " << map.routesLeftOut << ",\n";
    // Enabled rows the compiler left out because a bank table was full.
    jsonList(
        out, "rows_left_out", map.rowsLeftOut.size(),
        [&](std::size_t i) {
            const StoredRowRef& row = map.rowsLeftOut[i];
            return "{\"table\": \"" + std::string(jsonTable(row.table)) + "\", \"row\": " + std::to_string(row.row) +
                   "}";
        },
        true);
    out << "}\n";
}

// A heading and its lines, or "none".
template <typename Line> void textSection(std::ostream& out, const std::string& heading, std::size_t count, Line line)
{
    out << heading << ":\n";
    if (count == 0) out << "  none\n";
    for (std::size_t i = 0; i < count; ++i) out << "  " << line(i) << "\n";
}

void printText(const MemoryMap& map, const StringTable& texts, std::ostream& out)
{
    textSection(out, texts.text(Text::ListPositions), map.uses.size(),
                [&](std::size_t i) { return usedLine(map, static_cast<std::uint32_t>(i), texts); });
    textSection(out, texts.text(Text::OverlapsTab), map.overlaps.size(),
                [&](std::size_t i) { return overlapLine(map, map.overlaps[i], texts); });
    textSection(out, texts.text(Text::RoutesTab), map.routes.size(),
                [&](std::size_t i) { return routeLine(map, map.routes[i], texts); });
    if (map.routesLeftOut > 0) out << "  " << countText(texts, map.routesLeftOut, Text::RoutesLeftOut) << "\n";
    textSection(out, texts.text(Text::UnfedTab), map.unfed.size(),
                [&](std::size_t i) { return stretchLine(map, map.unfed[i], texts); });
    textSection(out, texts.text(Text::BeyondTab), map.beyond.size(),
                [&](std::size_t i) { return stretchLine(map, map.beyond[i], texts); });
    if (!map.rowsLeftOut.empty()) {
        textSection(out, texts.text(Text::RowsLeftOutHeading), map.rowsLeftOut.size(),
                    [&](std::size_t i) { return storedRowName(map.rowsLeftOut[i], texts); });
    }
    out << texts.text(Text::FreeBytes) << map.freeBytes << "\n";
}

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const bool json = arguments.size() == 2 && arguments[1] == "--json";
    if (arguments.empty() || arguments.size() > 2 || (arguments.size() == 2 && !json)) {
        err << "usage: tessera-cli memory-map DIR [--json]\n";
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments.front());
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli memory-map: " << utf8FromPath(folder) << " is not a configuration folder\n";
        return kNoSuchFolder;
    }
    const MemoryMapRead read = readMemoryMap(ConfigurationFiles::in(folder));
    if (read.error) {
        err << "tessera-cli memory-map: " << formatIoError(*read.error) << '\n';
        return kUnreadableFile;
    }
    if (json)
        printJson(read.map, out);
    else
        printText(read.map, StringTable(), out);
    return kOk;
}

} // namespace

Command memoryMapCommand()
{
    return {"memory-map", "memory-map DIR [--json]",
            "prints where the configuration folder DIR keeps its values in the exchange memory: the used positions, "
            "overlaps, routes, positions read but never written, positions past 1439, the free bytes and the enabled "
            "rows left out because a bank table is full",
            run, "0 printed, 2 a configuration file cannot be read, 66 DIR is not a folder"};
}

} // namespace tessera::cli
