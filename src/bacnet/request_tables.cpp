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
    return {{CountPart{rowsBeyond, table == RequestTable::Read ? Text::ReadRowsNotLoaded : Text::WriteRowsNotLoaded}}};
}

std::optional<std::size_t> firstFreeRow(const TextTable& rows, int bacnetType)
{
    const std::size_t used = rowsInUse(rows, requestKeyColumn(bacnetType));
    if (used == rows.rowCount()) return std::nullopt;
    return used;
}

} // namespace tessera
