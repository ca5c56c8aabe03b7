#include "core/tables/stored_table.h"

namespace tessera {

std::size_t keyColumn(const StoredTableDescriptor& table, int bacnetType)
{
    return table.requestKeyColumn ? table.requestKeyColumn(bacnetType) : table.frameKeyColumn;
}

bool isCompiledRow(const StoredTableDescriptor& table, std::optional<std::string_view> enable)
{
    return compiledRow(table.columns[table.enableColumn].compiled, enable);
}

} // namespace tessera
