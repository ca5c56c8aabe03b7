#pragma once

#include <cstddef>
#include <optional>

#include "core/bacnet/request_tables.h"
#include "core/language/message.h"
#include "core/tables/text_table.h"

namespace tessera {

// The size in bytes of the value a read row asks for (the hint over its NByte
// cell), from its object type and property as the check recognises them;
// nullopt for a proprietary property, a combination without a known size, or
// cells the check would refuse.
std::optional<int> readValueSize(const TextTable& read, std::size_t row);

// The hint of a request cell, for the window to show over it and in its
// status line: the value's size over a read row's NByte ("Bytes of the
// property's value: 4"), and over Position and Start Bit what the compiler
// places in the exchange memory ("Exchange memory of the value: positions
// 100..103", "...: position 100, bit 3"); nothing for another cell, or where
// the cells give no place the compiler would take.
std::optional<Message> requestCellHint(StoredTable table, const TextTable& rows, std::size_t row, std::size_t column);

} // namespace tessera
