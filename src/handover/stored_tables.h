#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/configuration_files.h"
#include "common/io_error.h"
#include "common/table_exchange.h"
#include "common/text_table.h"

namespace tessera {

// The four tables a configuration stores, as they are handed over to a
// spreadsheet or a report.
enum class StoredTable { BacnetRead, BacnetWrite, CanReceive, CanTransmit };

inline constexpr std::array kStoredTables = {StoredTable::BacnetRead, StoredTable::BacnetWrite, StoredTable::CanReceive,
                                             StoredTable::CanTransmit};

// The table's name on the command line: "read", "write", "receive", "transmit".
std::string_view storedTableName(StoredTable table);
std::optional<StoredTable> storedTableNamed(std::string_view name);

// The table's columns and key for the BACnet type (the request tables' key
// cell depends on it; the frame tables ignore it).
ExchangeTable exchangeTable(StoredTable table, int bacnetType);

// A stored table as its window loads it, with the configuration's BACnet type.
struct StoredTableLoad {
    TextTable table;
    int bacnetType = 0;
    std::optional<IoError> error;
};
StoredTableLoad loadStoredTable(const ConfigurationFiles& files, StoredTable table);

} // namespace tessera
