#include "core/memory/memory_map_text.h"

#include "core/language/plural_forms.h"
#include "core/language/string_table.h"

namespace tessera {
namespace {

Text rowWord(MemoryTable table)
{
    switch (table) {
    case MemoryTable::BacnetRead:
        return Text::MemoryReadRow;
    case MemoryTable::BacnetWrite:
        return Text::MemoryWriteRow;
    case MemoryTable::CanReceive:
        return Text::MemoryReceiveRow;
    case MemoryTable::CanTransmit:
        break;
    }
    return Text::MemoryTransmitRow;
}

} // namespace

std::string memoryTableName(MemoryTable table, const StringTable& strings)
{
    switch (table) {
    case MemoryTable::BacnetRead:
        return strings.text(Text::TableBacnetRead);
    case MemoryTable::BacnetWrite:
        return strings.text(Text::TableBacnetWrite);
    case MemoryTable::CanReceive:
        return strings.text(Text::TableCanReceive);
    case MemoryTable::CanTransmit:
        break;
    }
    return strings.text(Text::TableCanTransmit);
}

std::string storedRowName(const StoredRowRef& row, const StringTable& strings)
{
    return strings.text(rowWord(row.table)) + std::to_string(row.row);
}

std::string positionRange(std::uint32_t first, std::uint32_t last)
{
    return first == last ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last);
}

std::string memoryUserName(const MemoryMap& map, std::uint32_t use, const StringTable& strings)
{
    const MemoryUse& u = map.uses[use];
    const std::string& label = map.labels[u.label];
    std::string name = strings.text(rowWord(u.user.table)) + std::to_string(u.user.row);
    if (isFrameTable(u.user.table)) {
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
    if (isFrameTable(u.user.table)) return name;
    if (!u.wholeBytes()) return name + strings.text(Text::MemoryRowBit) + std::to_string(u.bit);
    // The bytes of a value count from 1, as a frame's Byte1..Byte8 do.
    if (first == last) return name + strings.text(Text::MemoryRowByte) + std::to_string(valueByte(u, first));
    return name + strings.text(Text::MemoryRowBytes) + positionRange(valueByte(u, first), valueByte(u, last));
}

std::string memoryUserColumn(const MemoryMap& map, std::uint32_t use, const StringTable& strings)
{
    const MemoryUse& u = map.uses[use];
    switch (u.user.table) {
    case MemoryTable::CanReceive:
        return strings.text(textAt(Text::ReceiveByte1Title, u.user.byte - 1));
    case MemoryTable::CanTransmit:
        return strings.text(textAt(Text::TransmitByte1Title, u.user.byte - 1));
    case MemoryTable::BacnetRead:
    case MemoryTable::BacnetWrite:
        break;
    }
    // The read table's titles; the write table's say the same.
    std::string column = strings.text(Text::ReadPositionTitle) + " " + std::to_string(u.first) + ", " +
                         strings.text(Text::ReadNumByteTitle) + " " + std::to_string(u.numBytes);
    if (!u.wholeBytes()) column += ", " + strings.text(Text::ReadStartBitTitle) + " " + std::to_string(u.bit);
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
            if (writesMemory(map.uses[use].user.table) != writers) continue;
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
