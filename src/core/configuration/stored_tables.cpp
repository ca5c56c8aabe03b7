#include "core/configuration/stored_tables.h"

#include "core/bacnet/request_file.h"
#include "core/bacnet/request_tables.h"
#include "core/can/frame_file.h"
#include "core/can/frame_tables.h"
#include "core/settings/bacnet_type.h"

namespace tessera {
namespace {

constexpr FrameTable frameTableOf(StoredTable table)
{
    return table == StoredTable::CanReceive ? FrameTable::Receive : FrameTable::Transmit;
}

} // namespace

const StoredTableDescriptor& storedTable(StoredTable table)
{
    switch (table) {
    case StoredTable::BacnetRead:
        return requestTableDescriptor(RequestTable::Read);
    case StoredTable::BacnetWrite:
        return requestTableDescriptor(RequestTable::Write);
    case StoredTable::CanReceive:
    case StoredTable::CanTransmit:
        break;
    }
    return frameTableDescriptor(frameTableOf(table));
}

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
    const StoredTableDescriptor& stored = storedTable(table);
    return {stored.columns, keyColumn(stored, bacnetType), stored.typeTitledColumn, stored.sheetTitle};
}

StoredTableLoad loadStoredTable(const ConfigurationFiles& files, StoredTable table)
{
    // The BACnet access window works with BACnet/IP when the type cannot be read.
    const int bacnetType = readBacnetType(files.parGen).value_or(0);
    if (isRequestTable(table)) {
        RequestTablesLoad load = loadRequestTables(files.bacnetAccess);
        const bool read = table == StoredTable::BacnetRead;
        return {read ? std::move(load.read) : std::move(load.write), bacnetType, std::move(load.error),
                read ? load.readRows.beyond : load.writeRows.beyond};
    }
    FrameTableLoad load = loadFrameTable(files.*storedTable(table).file, frameTableOf(table));
    return {std::move(load.table), bacnetType, std::move(load.error), load.rows.beyond};
}

} // namespace tessera
