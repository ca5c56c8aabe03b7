#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The two request tables, StoredTable::BacnetRead and BacnetWrite: what the
// converter reads from BACnet devices and what it writes to them.

// The columns of a table (kReadRequestColumns or kWriteRequestColumns).
std::span<const ColumnSpec> requestColumns(StoredTable table);

// The table as BACnet_Master_Access.xml stores it: its section, columns, key and Enable.
const StoredTableDescriptor& requestTableDescriptor(StoredTable table);

// Where new requests go (the EDE import): the first row not in use for the
// BACnet type's key cell, nullopt when every row is in use.
std::optional<std::size_t> firstFreeRow(const TextTable& rows, int bacnetType);

} // namespace tessera
