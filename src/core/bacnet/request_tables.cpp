#include "core/bacnet/request_tables.h"

#include <algorithm>
#include <string>

#include "core/bacnet/request_columns.h"
#include "core/base/int_conversion.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

constexpr auto kReadNames = attributeNames(kReadRequestColumns);
constexpr auto kWriteNames = attributeNames(kWriteRequestColumns);
constexpr auto kEnable = static_cast<std::size_t>(ReadColumn::Enable);
constexpr auto kAddress = static_cast<std::size_t>(ReadColumn::Address);
static_assert(kEnable == static_cast<std::size_t>(WriteColumn::Enable));
static_assert(kAddress == static_cast<std::size_t>(WriteColumn::Address));

// Where a request's value sits: the columns of the read or the write table.
template <typename Column> constexpr MemoryColumns valueColumns()
{
    return {MemoryColumns::Kind::Value, columnIndex(Column::Position), columnIndex(Column::NumByte),
            columnIndex(Column::StartBit)};
}

constexpr StoredTableDescriptor requestDescriptor(StoredTable table)
{
    const bool reads = table == StoredTable::BacnetRead;
    return {
        .table = table,
        .fileName = kBacnetAccessFileName,
        .file = &ConfigurationFiles::bacnetAccess,
        .rootName = kBacnetAccessRoot,
        .sectionName = reads ? kBacnetReadSection : kBacnetWriteSection,
        .columns = reads ? std::span<const ColumnSpec>(kReadRequestColumns) : kWriteRequestColumns,
        .attributeNames = reads ? std::span<const char* const>(kReadNames) : kWriteNames,
        .enableColumn = kEnable,
        .frameKeyColumn = 0,
        .requestKeyColumn = requestKeyColumn,
        .typeTitledColumn = kAddress,
        .commandName = reads ? "read" : "write",
        .jsonName = reads ? "bacnet_read" : "bacnet_write",
        // A read request fills the memory with what it reads; a write request sends what it holds.
        .writesMemory = reads,
        .memory = reads ? valueColumns<ReadColumn>() : valueColumns<WriteColumn>(),
        .errorRow = reads ? Text::ReadErrorRow : Text::WriteErrorRow,
        .sheetTitle = reads ? Text::SheetBacnetRead : Text::SheetBacnetWrite,
        .memoryName = reads ? Text::TableBacnetRead : Text::TableBacnetWrite,
        .rowName = reads ? Text::MemoryReadRow : Text::MemoryWriteRow,
        .rowsNotLoaded = reads ? Text::ReadRowsNotLoaded : Text::WriteRowsNotLoaded,
    };
}

constexpr StoredTableDescriptor kReadDescriptor = requestDescriptor(StoredTable::BacnetRead);
constexpr StoredTableDescriptor kWriteDescriptor = requestDescriptor(StoredTable::BacnetWrite);

} // namespace

const StoredTableDescriptor& requestTableDescriptor(StoredTable table)
{
    return table == StoredTable::BacnetRead ? kReadDescriptor : kWriteDescriptor;
}

std::span<const ColumnSpec> requestColumns(StoredTable table)
{
    if (table == StoredTable::BacnetRead) return kReadRequestColumns;
    return kWriteRequestColumns;
}

std::optional<std::size_t> firstFreeRow(const TextTable& rows, int bacnetType)
{
    const std::size_t used = rowsInUse(rows, requestKeyColumn(bacnetType));
    if (used == rows.rowCount()) return std::nullopt;
    return used;
}

} // namespace tessera
