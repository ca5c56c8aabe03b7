#include "tables/stored_table.h"

#include "bacnet/request_columns.h"
#include "bacnet/request_file.h"
#include "can/frame_columns.h"
#include "can/frame_file.h"
#include "common/text.h"
#include "settings/bacnet_type.h"

namespace tessera {
namespace {

constexpr auto kReadNames = attributeNames(kReadRequestColumns);
constexpr auto kWriteNames = attributeNames(kWriteRequestColumns);
constexpr auto kReceiveNames = attributeNames(kReceiveFrameColumns);
constexpr auto kTransmitNames = attributeNames(kTransmitFrameColumns);

constexpr auto kRequestEnable = static_cast<std::size_t>(ReadColumn::Enable);
constexpr auto kFrameEnable = static_cast<std::size_t>(ReceiveColumn::Enable);
constexpr auto kCobId = static_cast<std::size_t>(ReceiveColumn::CobId);
constexpr auto kAddress = static_cast<std::size_t>(ReadColumn::Address);

static_assert(kRequestEnable == static_cast<std::size_t>(WriteColumn::Enable));
static_assert(kFrameEnable == static_cast<std::size_t>(TransmitColumn::Enable));
static_assert(kCobId == static_cast<std::size_t>(TransmitColumn::CobId));

const StoredTableDescriptor kDescriptors[] = {
    {StoredTable::BacnetRead, "BACnet_Master_Access.xml", &ConfigurationFiles::bacnetAccess, kBacnetAccessRoot,
     kBacnetReadSection, kReadRequestColumns, kReadNames, kRequestEnable, 0, kAddress, Text::ReadErrorRow,
     Text::SheetBacnetRead},
    {StoredTable::BacnetWrite, "BACnet_Master_Access.xml", &ConfigurationFiles::bacnetAccess, kBacnetAccessRoot,
     kBacnetWriteSection, kWriteRequestColumns, kWriteNames, kRequestEnable, 0, kAddress, Text::WriteErrorRow,
     Text::SheetBacnetWrite},
    {StoredTable::CanReceive,
     "CAN_Receive_Frames.xml",
     &ConfigurationFiles::canReceive,
     kReceiveFramesRoot,
     {},
     kReceiveFrameColumns,
     kReceiveNames,
     kFrameEnable,
     kCobId,
     std::nullopt,
     Text::ReceiveErrorRow,
     Text::SheetCanReceive},
    {StoredTable::CanTransmit,
     "CAN_Send_Frames.xml",
     &ConfigurationFiles::canSend,
     kTransmitFramesRoot,
     {},
     kTransmitFrameColumns,
     kTransmitNames,
     kFrameEnable,
     kCobId,
     std::nullopt,
     Text::TransmitErrorRow,
     Text::SheetCanTransmit},
};

} // namespace

const StoredTableDescriptor& storedTable(StoredTable table)
{
    return kDescriptors[static_cast<std::size_t>(table)];
}

std::size_t keyColumn(const StoredTableDescriptor& table, int bacnetType)
{
    return isRequestTable(table.table) ? requestKeyColumn(bacnetType) : table.frameKeyColumn;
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

bool isCompiledRow(const StoredTableDescriptor& table, std::optional<std::string_view> enable)
{
    return compiledRow(table.columns[table.enableColumn].compiled, enable);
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
    case StoredTable::CanReceive:
    case StoredTable::CanTransmit: {
        FrameTableLoad load =
            loadFrameTable(files.*storedTable(table).file,
                           table == StoredTable::CanReceive ? FrameTable::Receive : FrameTable::Transmit);
        return {std::move(load.table), bacnetType, std::move(load.error)};
    }
    }
    return {TextTable(0, 0), bacnetType, std::nullopt};
}

} // namespace tessera
