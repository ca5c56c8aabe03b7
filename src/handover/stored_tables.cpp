#include "handover/stored_tables.h"

#include "bacnet/request_columns.h"
#include "bacnet/request_file.h"
#include "can/frame_columns.h"
#include "can/frame_file.h"
#include "settings/bacnet_type.h"

namespace tessera {

std::string_view storedTableName(StoredTable table)
{
    switch (table) {
    case StoredTable::BacnetRead:
        return "read";
    case StoredTable::BacnetWrite:
        return "write";
    case StoredTable::CanReceive:
        return "receive";
    case StoredTable::CanTransmit:
        return "transmit";
    }
    return {};
}

std::optional<StoredTable> storedTableNamed(std::string_view name)
{
    for (StoredTable table : kStoredTables) {
        if (storedTableName(table) == name) return table;
    }
    return std::nullopt;
}

ExchangeTable exchangeTable(StoredTable table, int bacnetType)
{
    constexpr auto address = static_cast<std::size_t>(ReadColumn::Address);
    switch (table) {
    case StoredTable::BacnetRead:
        return {kReadRequestColumns, requestKeyColumn(bacnetType), address};
    case StoredTable::BacnetWrite:
        return {kWriteRequestColumns, requestKeyColumn(bacnetType), address};
    case StoredTable::CanReceive:
        return {kReceiveFrameColumns, static_cast<std::size_t>(ReceiveColumn::CobId)};
    case StoredTable::CanTransmit:
        return {kTransmitFrameColumns, static_cast<std::size_t>(TransmitColumn::CobId)};
    }
    return {};
}

StoredTableLoad loadStoredTable(const ConfigurationFiles& files, StoredTable table)
{
    // The BACnet access window works with BACnet/IP when the type cannot be read.
    const int bacnetType = readBacnetType(files.parGen).value_or(0);
    switch (table) {
    case StoredTable::BacnetRead:
    case StoredTable::BacnetWrite: {
        RequestTablesLoad load = loadRequestTables(files.bacnetAccess);
        return {table == StoredTable::BacnetRead ? std::move(load.read) : std::move(load.write), bacnetType,
                std::move(load.error)};
    }
    case StoredTable::CanReceive: {
        FrameTableLoad load = loadFrameTable(files.canReceive, kReceiveFrameColumns);
        return {std::move(load.table), bacnetType, std::move(load.error)};
    }
    case StoredTable::CanTransmit: {
        FrameTableLoad load = loadFrameTable(files.canSend, kTransmitFrameColumns);
        return {std::move(load.table), bacnetType, std::move(load.error)};
    }
    }
    return {TextTable(0, 0), bacnetType, std::nullopt};
}

} // namespace tessera
