#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/tables/text_table.h"

namespace tessera {

// The four tables a configuration stores.
enum class StoredTable : std::uint8_t { BacnetRead, BacnetWrite, CanReceive, CanTransmit };

inline constexpr std::array kStoredTables = {StoredTable::BacnetRead, StoredTable::BacnetWrite, StoredTable::CanReceive,
                                             StoredTable::CanTransmit};

// One value for each stored table, looked up by the table.
template <typename T> struct PerStoredTable {
    std::array<T, kStoredTables.size()> values{};

    T& operator[](StoredTable table) { return values[static_cast<std::size_t>(table)]; }
    const T& operator[](StoredTable table) const { return values[static_cast<std::size_t>(table)]; }
};

// A row of a stored table as its window numbers it, from 1.
struct StoredRowRef {
    StoredTable table = StoredTable::BacnetRead;
    std::uint32_t row = 0;

    auto operator<=>(const StoredRowRef&) const = default;
};

// A frame has up to eight data bytes.
inline constexpr std::size_t kFrameDataBytes = 8;

// Where a stored row names positions of the exchange memory.
struct MemoryColumns {
    enum class Kind : std::uint8_t {
        // A value at Position taking NByte bytes; a value of at most one byte
        // sits at its Start Bit (the BACnet requests).
        Value,
        // Data bytes Byte1 to Byte8, each at a position of its own, up to
        // the frame's Dimension (the CAN frames).
        DataBytes,
    };
    Kind kind = Kind::Value;
    // The Position column, or Byte1's.
    std::size_t position = 0;
    // The NByte column, or the Dimension's.
    std::size_t size = 0;
    // The Start Bit column of a value.
    std::size_t startBit = 0;
};

// What a stored table is, for everyone who reads or writes it: the windows,
// the checks, the compiler, the memory map, the report and the exchange with
// spreadsheets. Each subsystem describes its own tables
// (requestTableDescriptor(), frameTableDescriptor()); the configuration's
// registry lists the four.
struct StoredTableDescriptor {
    StoredTable table;
    // The file in the configuration's folder.
    std::string_view fileName;
    std::filesystem::path ConfigurationFiles::*file;
    // The root the windows write; the readers take the document's first node
    // whatever its name.
    std::string_view rootName;
    // The root's child element that holds the rows; empty when the rows are
    // the root's own children.
    std::string_view sectionName;
    // Every column in table order (0 is the row number), with its attribute,
    // its editor and how the compiler reads it.
    std::span<const ColumnSpec> columns;
    // The attribute name of each column (nullptr for the row number).
    std::span<const char* const> attributeNames;
    std::size_t enableColumn;
    // The key cell of the frame tables (the CobID); the request tables' key
    // depends on the BACnet type, and requestKeyColumn gives it.
    std::size_t frameKeyColumn;
    std::size_t (*requestKeyColumn)(int bacnetType);
    // A column titled by the BACnet type ("IP Address" or "Slave ID").
    std::optional<std::size_t> typeTitledColumn;
    // The table's names for scripts, the same in every language: on
    // tessera-cli's command line ("read") and in its JSON ("bacnet_read").
    std::string_view commandName;
    std::string_view jsonName;
    // Whether the rows fill the positions they name (BACnet reads, CAN
    // receive frames) or take their values from them.
    bool writesMemory;
    MemoryColumns memory;
    // "Error in Read, row ": the first part of every check message of a row.
    Text errorRow;
    // The title of the table's sheet in a workbook ("BACnet Read").
    Text sheetTitle;
    // The table in the memory map and the report ("BACnet read"), and a row
    // of it in the memory map ("read row ").
    Text memoryName;
    Text rowName;
    // " rows of the BACnet Read section beyond the table's 512 were not loaded; ...".
    Text rowsNotLoaded;
};

// The key cell: a row is in use when it, trimmed, is not empty. The request
// tables' key is the address for BACnet/IP (0) and MS/TP (1) and the object
// type for any other type; the frame tables' the CobID.
std::size_t keyColumn(const StoredTableDescriptor& table, int bacnetType);

// Whether the compiler takes a row with this Enable text.
bool isCompiledRow(const StoredTableDescriptor& table, std::optional<std::string_view> enable);

// Whether the table's rows are frames, whose data bytes take a position each.
inline bool holdsFrames(const StoredTableDescriptor& table)
{
    return table.memory.kind == MemoryColumns::Kind::DataBytes;
}

// The data byte (1 to 8) a column of a frame table holds; nullopt for any
// other column and for the request tables.
std::optional<std::size_t> frameByteOf(const StoredTableDescriptor& table, std::size_t column);

// "3" + " rows of the BACnet Read section beyond the table's 512 were not loaded; ...".
Message rowsNotLoadedMessage(const StoredTableDescriptor& table, std::size_t rowsBeyond);

} // namespace tessera
