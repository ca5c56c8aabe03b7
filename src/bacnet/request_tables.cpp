#include "bacnet/request_tables.h"

#include <algorithm>
#include <string>

#include "bacnet/request_columns.h"
#include "common/int_conversion.h"

namespace tessera {

std::span<const ColumnSpec> requestColumns(RequestTable table)
{
    if (table == RequestTable::Read) return kReadRequestColumns;
    return kWriteRequestColumns;
}

Message rowsNotLoadedMessage(RequestTable table, std::size_t rowsBeyond)
{
    return {
        {std::to_string(rowsBeyond), table == RequestTable::Read ? Text::ReadRowsNotLoaded : Text::WriteRowsNotLoaded}};
}

std::optional<std::size_t> firstFreeRow(const TextTable& rows, int bacnetType)
{
    const std::size_t used = rowsInUse(rows, requestKeyColumn(bacnetType));
    if (used == rows.rowCount()) return std::nullopt;
    return used;
}

std::int64_t nextFreePosition(RequestTable table, const TextTable& rows, int bacnetType)
{
    const bool read = table == RequestTable::Read;
    const auto position =
        read ? static_cast<std::size_t>(ReadColumn::Position) : static_cast<std::size_t>(WriteColumn::Position);
    const auto numByte =
        read ? static_cast<std::size_t>(ReadColumn::NumByte) : static_cast<std::size_t>(WriteColumn::NumByte);
    std::int64_t next = 0;
    for (std::size_t row : usedRows(rows, requestKeyColumn(bacnetType))) {
        const std::int32_t start = strToIntDef(rows.cell(row, position), -1);
        const std::int32_t size = strToIntDef(rows.cell(row, numByte), -1);
        if (start >= 0 && size >= 0) next = std::max(next, std::int64_t{start} + size);
    }
    return next;
}

} // namespace tessera
