#include "core/can/frame_file.h"

#include "core/can/frame_columns.h"
#include "core/can/frame_tables.h"
#include "core/tables/stored_file.h"

namespace tessera {

const std::vector<std::string>& canTypes()
{
    static const std::vector<std::string> items = {std::string(kCanType11Bits), std::string(kCanType29Bits)};
    return items;
}

std::string_view transmitTimeWhenMissing(const TextTable& table, std::size_t row)
{
    return table.cell(row, TransmitColumn::OnTimer) == "Y" ? "0" : "";
}

FrameTableLoad loadFrameTable(const std::filesystem::path& file, StoredTable table)
{
    const StoredTableDescriptor* const stored[] = {&frameTableDescriptor(table)};
    StoredFileLoad read = loadStoredFile(file, stored);
    return {std::move(read.tables[0]), read.status, std::move(read.error), std::move(read.rows[0])};
}

FileBytes frameTableBytes(const std::filesystem::path& file, StoredTable kind, const TextTable& table)
{
    const StoredTableDescriptor& stored = frameTableDescriptor(kind);
    const StoredTableRows rows[] = {{&stored, &table, stored.frameKeyColumn}};
    return storedFileBytes(file, rows);
}

IoResult saveFrameTable(const std::filesystem::path& file, StoredTable kind, const TextTable& table)
{
    const StoredTableDescriptor& stored = frameTableDescriptor(kind);
    const StoredTableRows rows[] = {{&stored, &table, stored.frameKeyColumn}};
    return saveStoredFile(file, rows);
}

} // namespace tessera
