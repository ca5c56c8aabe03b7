#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/io_error.h"
#include "core/tables/configuration_files.h"
#include "core/tables/exchange_memory.h"
#include "core/tables/stored_table.h"

namespace tessera {

struct ConfigurationTables;
class CompiledRequest;

// The stored tables name positions of the exchange memory: BACnet read
// requests and CAN receive frames write into it, BACnet write requests and
// CAN transmit frames read from it (each table's descriptor says which).

// Who uses a position: a request row, or one data byte of a frame row.
struct MemoryUser {
    StoredTable table = StoredTable::BacnetRead;
    // The row as its window numbers it, from 1.
    std::uint32_t row = 0;
    // The frame's data byte 1..8; 0 for a request row.
    std::uint8_t byte = 0;

    auto operator<=>(const MemoryUser&) const = default;
};

// Whether the user's table fills the memory (its descriptor's writesMemory).
bool writesMemory(const MemoryUser& user);
// Whether the user is a frame's data byte.
bool isFrameUser(const MemoryUser& user);

// The positions one user takes, as the compiler stores them in the images.
struct MemoryUse {
    MemoryUser user;
    std::uint32_t first = 0;
    // May lie past 1439: the converter has no such position.
    std::uint32_t last = 0;
    // A request's NByte (1 for a frame byte).
    std::uint8_t numBytes = 1;
    // A request of at most one byte holds its value at this start bit of its
    // byte, so several of them share a byte; -1 for a user of whole bytes.
    std::int16_t bit = -1;
    // The user's row in MemoryMap::labels.
    std::uint32_t label = 0;

    bool wholeBytes() const { return bit < 0; }
};

// The byte of a use's value at a position of it, counted from 1 as a frame's
// Byte1..Byte8 are: a request's value at Position is its byte 1; a frame's
// data byte is its own number.
constexpr std::uint32_t valueByte(const MemoryUse& use, std::uint32_t position)
{
    return use.user.byte > 0 ? use.user.byte : position - use.first + 1;
}

// Positions first..last where two writers meet, and the writers (indices of
// MemoryMap::uses) that collide there.
struct MemoryOverlap {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::vector<std::uint32_t> uses;
};

// A stretch first..last of one user's positions: read but written by nothing,
// or past the end of the memory.
struct MemoryStretch {
    std::uint32_t use = 0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

// A value carried through the memory: the writer `from` fills the position
// that the reader `to` takes (indices of MemoryMap::uses).
struct MemoryRoute {
    std::uint32_t position = 0;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

// The exchange memory as a configuration's compiled tables use it.
struct MemoryMap {
    // Every use in the order of the steps and their rows: read requests, write
    // requests, then receive and transmit frames (data bytes 1..8 each), so
    // sorted by user.
    std::vector<MemoryUse> uses;
    // The rows' own texts: "192.168.0.20 Analog Input 3" for a request, the
    // identifier "0x123" for a frame.
    std::vector<std::string> labels;
    std::vector<MemoryOverlap> overlaps;
    std::vector<MemoryStretch> unfed;
    std::vector<MemoryStretch> beyond;
    std::vector<MemoryRoute> routes;
    // Routes past kMaxMemoryRoutes: counted, not listed.
    std::size_t routesLeftOut = 0;
    // Enabled rows the compiler left out because a bank table was full: they
    // use no position, since the converter never gets them.
    std::vector<StoredRowRef> rowsLeftOut;
    // Positions 0..1439 that nothing uses.
    std::size_t freeBytes = kExchangeMemorySize;

    // The uses (indices of uses) of a position 0..1439, writers and readers.
    std::span<const std::uint32_t> usesOf(std::size_t position) const;

    // Index arrays behind usesOf: position p's uses are
    // positionUses[positionStart[p] .. positionStart[p + 1]).
    std::vector<std::uint32_t> positionStart;
    std::vector<std::uint32_t> positionUses;
};

// A configuration with many requests over the same bytes gives a route for
// every pair; more than this many are counted only.
inline constexpr std::size_t kMaxMemoryRoutes = 65536;

// "192.168.0.20 Analog Input 3": a request's address, object type and instance as typed.
std::string requestLabel(const CompiledRequest& request);

// The map of tables the compiler read (readConfigurationTables).
MemoryMap buildMemoryMap(const ConfigurationTables& tables);

// The map of a configuration's stored files, or why the files cannot be read.
struct MemoryMapRead {
    MemoryMap map;
    std::optional<IoError> error;
};
MemoryMapRead readMemoryMap(const ConfigurationFiles& files);

// How a position shows in the map, by what uses it.
enum class PositionUse : std::uint8_t {
    Free,
    WrittenByBacnet,
    WrittenByCan,
    // Writers collide here.
    Overlap,
    // A reader here takes nothing that a writer writes: it sends zeros.
    Unfed,
};

struct PositionLook {
    PositionUse use = PositionUse::Free;
    // A write request or a transmit frame takes the position.
    bool read = false;
};

// The look of each position 0..1439; an overlap outweighs an unfed reader,
// which outweighs the writers.
std::vector<PositionLook> positionLooks(const MemoryMap& map);

// The overlaps of after that before did not have: positions where more
// writers collide than before, with after's colliding writers.
std::vector<MemoryOverlap> newOverlaps(const MemoryMap& before, const MemoryMap& after);

} // namespace tessera
