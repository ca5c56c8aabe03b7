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

std::optional<std::size_t> frameByteOf(const StoredTableDescriptor& table, std::size_t column)
{
    if (!holdsFrames(table) || column < table.memory.position || column >= table.memory.position + kFrameDataBytes) {
        return std::nullopt;
    }
    return column - table.memory.position + 1;
}

Message rowsNotLoadedMessage(const StoredTableDescriptor& table, std::size_t rowsBeyond)
{
    return {{CountPart{rowsBeyond, table.rowsNotLoaded}}};
}

} // namespace tessera
