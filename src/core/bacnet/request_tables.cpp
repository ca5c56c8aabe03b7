#include "core/bacnet/request_tables.h"

#include <algorithm>
#include <string>

#include "core/bacnet/request_columns.h"
#include "core/base/int_conversion.h"

namespace tessera {
namespace {

constexpr auto kReadNames = attributeNames(kReadRequestColumns);
constexpr auto kWriteNames = attributeNames(kWriteRequestColumns);
constexpr auto kEnable = static_cast<std::size_t>(ReadColumn::Enable);
constexpr auto kAddress = static_cast<std::size_t>(ReadColumn::Address);
static_assert(kEnable == static_cast<std::size_t>(WriteColumn::Enable));
static_assert(kAddress == static_cast<std::size_t>(WriteColumn::Address));

constexpr StoredTableDescriptor requestDescriptor(RequestTable table)
{
    const bool reads = table == RequestTable::Read;
    return {
        .table = storedTableOf(table),
        .fileName = "BACnet_Master_Access.xml",
        .file = &ConfigurationFiles::bacnetAccess,
        .rootName = kBacnetAccessRoot,
        .sectionName = reads ? kBacnetReadSection : kBacnetWriteSection,
        .columns = reads ? std::span<const ColumnSpec>(kReadRequestColumns) : kWriteRequestColumns,
        .attributeNames = reads ? std::span<const char* const>(kReadNames) : kWriteNames,
        .enableColumn = kEnable,
        .frameKeyColumn = 0,
        .requestKeyColumn = requestKeyColumn,
        .typeTitledColumn = kAddress,
        .errorRow = reads ? Text::ReadErrorRow : Text::WriteErrorRow,
        .sheetTitle = reads ? Text::SheetBacnetRead : Text::SheetBacnetWrite,
    };
}

constexpr StoredTableDescriptor kReadDescriptor = requestDescriptor(RequestTable::Read);
constexpr StoredTableDescriptor kWriteDescriptor = requestDescriptor(RequestTable::Write);

} // namespace

const StoredTableDescriptor& requestTableDescriptor(RequestTable table)
{
    return table == RequestTable::Read ? kReadDescriptor : kWriteDescriptor;
}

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
