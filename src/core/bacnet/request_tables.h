#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/language/message.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The two request tables: what the converter reads from BACnet devices and
// what it writes to them.
enum class RequestTable { Read, Write };

constexpr StoredTable storedTableOf(RequestTable table)
{
    return table == RequestTable::Read ? StoredTable::BacnetRead : StoredTable::BacnetWrite;
}

// The columns of a table (kReadRequestColumns or kWriteRequestColumns).
std::span<const ColumnSpec> requestColumns(RequestTable table);

// The table as BACnet_Master_Access.xml stores it: its section, columns, key and Enable.
const StoredTableDescriptor& requestTableDescriptor(RequestTable table);

// "3" + " rows of the BACnet Read section beyond the table's 512 were not loaded; ...".
Message rowsNotLoadedMessage(RequestTable table, std::size_t rowsBeyond);

// Where new requests go (the EDE import): the first row not in use for the
// BACnet type's key cell, nullopt when every row is in use.
std::optional<std::size_t> firstFreeRow(const TextTable& rows, int bacnetType);

} // namespace tessera
