#include "core/bacnet/request_file.h"

#include <array>

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_tables.h"
#include "core/tables/stored_file.h"

namespace tessera {
namespace {

// The file's two sections, the read table's first.
std::array<const StoredTableDescriptor*, 2> sections()
{
    return {&requestTableDescriptor(StoredTable::BacnetRead), &requestTableDescriptor(StoredTable::BacnetWrite)};
}

// Both tables with the BACnet type's key column.
std::array<StoredTableRows, 2> storedRows(int bacnetType, const TextTable& read, const TextTable& write)
{
    const std::size_t key = requestKeyColumn(bacnetType);
    const auto [reads, writes] = sections();
    return {{{reads, &read, key}, {writes, &write, key}}};
}

} // namespace

RequestTablesLoad loadRequestTables(const std::filesystem::path& file)
{
    StoredFileLoad stored = loadStoredFile(file, sections());
    RequestTablesLoad load;
    load.read = std::move(stored.tables[0]);
    load.write = std::move(stored.tables[1]);
    load.status = stored.status;
    load.error = std::move(stored.error);
    load.readRows = std::move(stored.rows[0]);
    load.writeRows = std::move(stored.rows[1]);
    return load;
}

FileBytes requestTablesBytes(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                             const TextTable& write)
{
    return storedFileBytes(file, storedRows(bacnetType, read, write));
}

IoResult saveRequestTables(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                           const TextTable& write)
{
    return saveStoredFile(file, storedRows(bacnetType, read, write));
}

} // namespace tessera
