#pragma once

#include <cstddef>
#include <cstdint>

#include "core/tables/compiled_reading.h"
#include "core/tables/row_attributes.h"
#include "core/tables/text_table.h"

namespace tessera {

// A stored row's cell as the compiler reads it, by the column's reading:
// the integer (with the column's fallback, not yet cut to its field), or
// whether a switch is set.
template <typename Column> std::int32_t compiledInteger(const RowAttributes& row, Column column)
{
    return compiledInteger(ColumnsOf<Column>::list[static_cast<std::size_t>(column)].compiled, row.get(column));
}

template <typename Column> bool compiledFlag(const RowAttributes& row, Column column)
{
    return compiledFlag(ColumnsOf<Column>::list[static_cast<std::size_t>(column)].compiled, row.get(column));
}

} // namespace tessera
