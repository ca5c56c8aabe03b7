#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "core/tables/configuration_files.h"
#include "core/tables/text_table.h"

namespace tessera {

// The four tables a configuration stores.
enum class StoredTable : std::uint8_t { BacnetRead, BacnetWrite, CanReceive, CanTransmit };

inline constexpr std::array kStoredTables = {StoredTable::BacnetRead, StoredTable::BacnetWrite, StoredTable::CanReceive,
                                             StoredTable::CanTransmit};

constexpr bool isRequestTable(StoredTable table)
{
    return table == StoredTable::BacnetRead || table == StoredTable::BacnetWrite;
}

// A row of a stored table as its window numbers it, from 1.
struct StoredRowRef {
    StoredTable table = StoredTable::BacnetRead;
    std::uint32_t row = 0;

    auto operator<=>(const StoredRowRef&) const = default;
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
    // "Error in Read, row ": the first part of every check message of a row.
    Text errorRow;
    // The title of the table's sheet in a workbook ("BACnet Read").
    Text sheetTitle;
};

// The key cell: a row is in use when it, trimmed, is not empty. The request
// tables' key is the address for BACnet/IP (0) and MS/TP (1) and the object
// type for any other type; the frame tables' the CobID.
std::size_t keyColumn(const StoredTableDescriptor& table, int bacnetType);

// Whether the compiler takes a row with this Enable text.
bool isCompiledRow(const StoredTableDescriptor& table, std::optional<std::string_view> enable);

} // namespace tessera
