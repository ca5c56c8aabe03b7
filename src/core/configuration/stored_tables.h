#pragma once

#include <optional>
#include <string_view>

#include "core/base/io_error.h"
#include "core/exchange/table_exchange.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The four tables a configuration stores, each as its subsystem describes it.
const StoredTableDescriptor& storedTable(StoredTable table);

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
    // Rows of the file (or of its section) past the table's 512: not in the table.
    std::size_t rowsBeyond = 0;
};
StoredTableLoad loadStoredTable(const ConfigurationFiles& files, StoredTable table);

} // namespace tessera
