#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/io_error.h"
#include "core/exchange/table_exchange.h"
#include "core/language/check_failure.h"
#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_rows.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

class StringTable;

// The four tables a configuration stores, each as its subsystem describes it.
const StoredTableDescriptor& storedTable(StoredTable table);

// The table's name on the command line: "read", "write", "receive", "transmit".
std::string_view storedTableName(StoredTable table);
std::optional<StoredTable> storedTableNamed(std::string_view name);

// The tables stored in the same file as this one, itself among them, in the
// file's order (the read requests' section before the write requests').
std::vector<const StoredTableDescriptor*> tablesOfFile(StoredTable table);

// What the table's window would tell about its stored file, the file's
// other tables included (storedRequestProblems, storedFrameProblems).
std::vector<std::string> storedFileProblems(const ConfigurationFiles& files, StoredTable table,
                                            const StringTable& texts);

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

// Every stored table of a configuration as its window loads it, each file read once.
struct StoredTablesRead {
    PerStoredTable<TextTable> tables;
    // What each table took from its file: the rows filled, the rows beyond the
    // table's 512, the attributes each row lacks.
    PerStoredTable<RowsFromFile> rows;
    // The first stored file, in the order of the steps, that cannot be read;
    // the tables are then empty.
    std::optional<IoError> error;
};
StoredTablesRead readStoredTables(const ConfigurationFiles& files);

// The first table whose file holds rows past the table's 512: writing the
// file back would drop them.
std::optional<Message> rowsBeyondTables(const StoredTablesRead& read);

// The window's check of a table on OK: every row in use, in table order
// (checkRequestTable, checkFrameTable).
std::optional<CheckFailure> checkStoredTable(StoredTable table, const TextTable& rows, int bacnetType);

// The files that hold the changed tables, as their windows write them on OK
// after the same checks: for each such file in the order of the steps, every
// table it holds checked, then its bytes. The first failed check or refused
// file ends it, and no file is given.
struct StoredFilesToWrite {
    std::vector<std::filesystem::path> paths;
    std::vector<std::string> bytes;
    // The table that failed its check, and how.
    std::optional<std::pair<StoredTable, CheckFailure>> failure;
    std::optional<IoError> refusal;

    bool ready() const { return !failure && !refusal; }
};
StoredFilesToWrite storedFilesToWrite(const ConfigurationFiles& files, const PerStoredTable<TextTable>& tables,
                                      const PerStoredTable<bool>& changed, int bacnetType);

} // namespace tessera
