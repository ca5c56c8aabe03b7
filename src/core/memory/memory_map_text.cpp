#include "core/memory/memory_map_text.h"

#include "core/configuration/stored_tables.h"
#include "core/language/plural_forms.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"

namespace tessera {

std::string memoryTableName(StoredTable table, const StringTable& strings)
{
    return strings.text(storedTable(table).memoryName);
}

std::string storedRowName(const StoredRowRef& row, const StringTable& strings)
{
    return strings.text(storedTable(row.table).rowName) + std::to_string(row.row);
}

std::string positionRange(std::uint32_t first, std::uint32_t last)
{
    return first == last ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

std::string memoryUserName(const MemoryMap& map, std::uint32_t use, const StringTable& strings)
{
    const MemoryUse& u = map.uses[use];
    const std::string& label = map.labels[u.label];
    std::string name = strings.text(storedTable(u.user.table).rowName) + std::to_string(u.user.row);
    if (isFrameUser(u.user)) {
        return name + ": " + strings.text(Text::MemoryCanPrefix) + label + strings.text(Text::MemoryFrameByte) +
               std::to_string(u.user.byte);
    }
    return label.empty() ? name : name + ": " + label;
}

std::string memoryUserNameAt(const MemoryMap& map, std::uint32_t use, std::uint32_t first, std::uint32_t last,
                             const StringTable& strings)
{
    const MemoryUse& u = map.uses[use];
    std::string name = memoryUserName(map, use, strings);
    if (isFrameUser(u.user)) return name;
    if (!u.wholeBytes()) return name + strings.text(Text::MemoryRowBit) + std::to_string(u.bit);
    // The bytes of a value count from 1, as a frame's Byte1..Byte8 do.
    if (first == last) return name + strings.text(Text::MemoryRowByte) + std::to_string(valueByte(u, first));
    return name + strings.text(Text::MemoryRowBytes) + positionRange(valueByte(u, first), valueByte(u, last));
}

std::string memoryUserColumn(const MemoryMap& map, std::uint32_t use, const StringTable& strings)
{
    const MemoryUse& u = map.uses[use];
    const StoredTableDescriptor& table = storedTable(u.user.table);
    const auto title = [&](std::size_t column) { return strings.text(table.columns[column].title); };
    // A frame's data byte: its Byte column.
    if (holdsFrames(table)) return title(table.memory.position + u.user.byte - 1);
    std::string column = title(table.memory.position) + " " + std::to_string(u.first) + ", " +
                         title(table.memory.size) + " " + std::to_string(u.numBytes);
    if (!u.wholeBytes()) column += ", " + title(table.memory.startBit) + " " + std::to_string(u.bit);
    return column;
}

std::string usedLine(const MemoryMap& map, std::uint32_t use, const StringTable& strings)
{
    const MemoryUse& u = map.uses[use];
    return positionRange(u.first, u.last) + ": " + memoryUserName(map, use, strings);
}

std::string overlapLine(const MemoryMap& map, const MemoryOverlap& overlap, const StringTable& strings)
{
    std::string line = positionRange(overlap.first, overlap.last) + ": ";
    for (std::size_t i = 0; i < overlap.uses.size(); ++i) {
        if (i > 0) line += "; ";
        line += memoryUserNameAt(map, overlap.uses[i], overlap.first, overlap.last, strings);
    }
    return line;
}

std::string routeLine(const MemoryMap& map, const MemoryRoute& route, const StringTable& strings)
{
    return std::to_string(route.position) + ": " +
           memoryUserNameAt(map, route.to, route.position, route.position, strings) + " <- " +
           memoryUserNameAt(map, route.from, route.position, route.position, strings);
}

std::string stretchLine(const MemoryMap& map, const MemoryStretch& stretch, const StringTable& strings)
{
    return positionRange(stretch.first, stretch.last) + ": " +
           memoryUserNameAt(map, stretch.use, stretch.first, stretch.last, strings);
}

std::string positionDescription(const MemoryMap& map, std::uint32_t position, const StringTable& strings)
{
    std::string text = strings.text(Text::PanelPosition) + std::to_string(position);
    const std::span<const std::uint32_t> uses = map.usesOf(position);
    if (uses.empty()) return text + "\n" + strings.text(Text::PanelUnused);
    for (const bool writers : {true, false}) {
        bool headed = false;
        for (std::uint32_t use : uses) {
            if (writesMemory(map.uses[use].user) != writers) continue;
            if (!headed) text += "\n" + strings.text(writers ? Text::PanelWrittenBy : Text::PanelReadBy) + ":";
            headed = true;
            text += "\n  " + memoryUserNameAt(map, use, position, position, strings);
        }
    }
    return text;
}

std::string newOverlapsWarning(const MemoryMap& after, std::span<const MemoryOverlap> added, const StringTable& strings,
                               std::size_t maxLines)
{
    std::string warning = strings.text(Text::NewOverlapsWarning);
    for (std::size_t i = 0; i < added.size() && i < maxLines; ++i)
        warning += "\n" + overlapLine(after, added[i], strings);
    if (added.size() > maxLines) warning += "\n" + countText(strings, added.size() - maxLines, Text::MoreOverlaps);
    return warning;
}

} // namespace tessera
