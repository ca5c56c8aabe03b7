#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/memory/memory_map.h"

namespace tessera {

class StringTable;

// The texts of the memory map, shared by its window, the command line and
// the warning after an editor's OK; the words come from the string table.

// "BACnet read", "CAN transmit", ...
std::string memoryTableName(StoredTable table, const StringTable& strings);

// "12" or "12..15".
std::string positionRange(std::uint32_t first, std::uint32_t last);

// "read row 3: 192.168.0.20 Analog Input 3", "receive row 1: CAN 0x181 byte 3".
std::string memoryUserName(const MemoryMap& map, std::uint32_t use, const StringTable& strings);

// The same, naming the part of a request at positions first..last
// ("..., byte 3", "..., bytes 3..4", or "..., bit 3" for a single value).
std::string memoryUserNameAt(const MemoryMap& map, std::uint32_t use, std::uint32_t first, std::uint32_t last,
                             const StringTable& strings);

// The cells of the user's row that place it: "Position 10, NByte 4" (with
// ", Start Bit 3" for a single value) or the frame's "Byte3".
std::string memoryUserColumn(const MemoryMap& map, std::uint32_t use, const StringTable& strings);

// "receive row 1025": a row of a stored table as its window numbers it.
std::string storedRowName(const StoredRowRef& row, const StringTable& strings);

// "10..13: read row 3: 192.168.0.20 Analog Input 3".
std::string usedLine(const MemoryMap& map, std::uint32_t use, const StringTable& strings);

// "12..13: read row 3: ..., bytes 3..4; receive row 1: CAN 0x181 byte 3".
std::string overlapLine(const MemoryMap& map, const MemoryOverlap& overlap, const StringTable& strings);

// "100: transmit row 1: CAN 0x201 byte 1 <- read row 3: 192.168.0.20 Analog Input 3, byte 1".
std::string routeLine(const MemoryMap& map, const MemoryRoute& route, const StringTable& strings);

// "200: transmit row 2: CAN 0x202 byte 1": a stretch of unfed or beyond positions.
std::string stretchLine(const MemoryMap& map, const MemoryStretch& stretch, const StringTable& strings);

// What the map tells of one position 0..1439, a line each: "Position 12",
// "Written by:" and its writers, "Read by:" and its readers, or that nothing
// uses it.
std::string positionDescription(const MemoryMap& map, std::uint32_t position, const StringTable& strings);

// The warning after an editor's OK stored tables with new overlaps: its
// heading, a line for each of the first maxLines overlaps, then how many more.
std::string newOverlapsWarning(const MemoryMap& after, std::span<const MemoryOverlap> added, const StringTable& strings,
                               std::size_t maxLines = 8);

} // namespace tessera
