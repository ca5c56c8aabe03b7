#include "core/configuration/stored_tables.h"

#include <algorithm>

#include "core/bacnet/request_check.h"
#include "core/bacnet/request_tables.h"
#include "core/bacnet/stored_request_check.h"
#include "core/can/frame_check.h"
#include "core/can/frame_tables.h"
#include "core/can/stored_frame_check.h"
#include "core/settings/bacnet_type.h"
#include "core/tables/stored_file.h"

namespace tessera {

const StoredTableDescriptor& storedTable(StoredTable table)
{
    switch (table) {
    case StoredTable::BacnetRead:
    case StoredTable::BacnetWrite:
        return requestTableDescriptor(table);
    case StoredTable::CanReceive:
    case StoredTable::CanTransmit:
        break;
    }
    return frameTableDescriptor(table);
}

std::string_view storedTableName(StoredTable table)
{
    return storedTable(table).commandName;
}

std::optional<StoredTable> storedTableNamed(std::string_view name)
{
    for (StoredTable table : kStoredTables) {
        if (storedTableName(table) == name) return table;
    }
    return std::nullopt;
}

std::vector<const StoredTableDescriptor*> tablesOfFile(StoredTable table)
{
    std::vector<const StoredTableDescriptor*> tables;
    for (StoredTable other : kStoredTables) {
        if (storedTable(other).file == storedTable(table).file) tables.push_back(&storedTable(other));
    }
    return tables;
}

std::vector<std::string> storedFileProblems(const ConfigurationFiles& files, StoredTable table,
                                            const StringTable& texts)
{
    const std::filesystem::path& file = files.*storedTable(table).file;
    switch (table) {
    case StoredTable::BacnetRead:
    case StoredTable::BacnetWrite:
        // The request tables' check reads the BACnet type.
        return storedRequestProblems(file, files.parGen, texts);
    case StoredTable::CanReceive:
    case StoredTable::CanTransmit:
        break;
    }
    return storedFrameProblems(file, table, texts);
}

ExchangeTable exchangeTable(StoredTable table, int bacnetType)
{
    const StoredTableDescriptor& stored = storedTable(table);
    return {stored.columns, keyColumn(stored, bacnetType), stored.typeTitledColumn, stored.sheetTitle};
}

StoredTableLoad loadStoredTable(const ConfigurationFiles& files, StoredTable table)
{
    // The BACnet access window works with BACnet/IP when the type cannot be read.
    const int bacnetType = readBacnetType(files.parGen).value_or(0);
    // The whole file is read: a fault in the other table's section refuses it too.
    const std::vector<const StoredTableDescriptor*> inFile = tablesOfFile(table);
    StoredFileLoad load = loadStoredFile(files.*storedTable(table).file, inFile);
    const std::size_t i =
        static_cast<std::size_t>(std::find(inFile.begin(), inFile.end(), &storedTable(table)) - inFile.begin());
    return {std::move(load.tables[i]), bacnetType, std::move(load.error), load.rows[i].beyond};
}

StoredTablesRead readStoredTables(const ConfigurationFiles& files)
{
    StoredTablesRead read;
    for (StoredTable table : kStoredTables) {
        const std::vector<const StoredTableDescriptor*> inFile = tablesOfFile(table);
        if (inFile.front()->table != table) continue;
        StoredFileLoad load = loadStoredFile(files.*storedTable(table).file, inFile);
        if (load.error) return {{}, {}, std::move(load.error)};
        for (std::size_t i = 0; i < inFile.size(); ++i) {
            read.tables[inFile[i]->table] = std::move(load.tables[i]);
            read.rows[inFile[i]->table] = std::move(load.rows[i]);
        }
    }
    return read;
}

std::optional<Message> rowsBeyondTables(const StoredTablesRead& read)
{
    for (StoredTable table : kStoredTables) {
        if (read.rows[table].beyond > 0) return rowsNotLoadedMessage(storedTable(table), read.rows[table].beyond);
    }
    return std::nullopt;
}

std::optional<CheckFailure> checkStoredTable(StoredTable table, const TextTable& rows, int bacnetType)
{
    if (holdsFrames(storedTable(table))) return checkFrameTable(table, rows);
    return checkRequestTable(table, bacnetType, rows);
}

StoredFilesToWrite storedFilesToWrite(const ConfigurationFiles& files, const PerStoredTable<TextTable>& tables,
                                      const PerStoredTable<bool>& changed, int bacnetType)
{
    StoredFilesToWrite result;
    for (StoredTable table : kStoredTables) {
        const std::vector<const StoredTableDescriptor*> inFile = tablesOfFile(table);
        if (inFile.front()->table != table) continue;
        if (std::none_of(inFile.begin(), inFile.end(), [&](const auto* stored) { return changed[stored->table]; })) {
            continue;
        }
        std::vector<StoredTableRows> rows;
        for (const StoredTableDescriptor* stored : inFile) {
            if (auto failure = checkStoredTable(stored->table, tables[stored->table], bacnetType)) {
                return {{}, {}, std::pair{stored->table, std::move(*failure)}, std::nullopt};
            }
            rows.push_back({stored, &tables[stored->table], keyColumn(*stored, bacnetType)});
        }
        const std::filesystem::path& path = files.*storedTable(table).file;
        FileBytes file = storedFileBytes(path, rows);
        if (file.refusal) return {{}, {}, std::nullopt, std::move(file.refusal)};
        result.paths.push_back(path);
        result.bytes.push_back(std::move(file.bytes));
    }
    return result;
}

} // namespace tessera
