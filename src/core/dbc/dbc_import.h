#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/dbc/dbc_database.h"
#include "core/dbc/dbc_selection.h"
#include "core/language/message.h"
#include "core/tables/imported_rows.h"

namespace tessera {

// The chosen messages of a CAN database as new rows of the frame tables.
struct DbcImportRows {
    // In the order chosen, each a row of the receive or the transmit table
    // (its direction): the data bytes that carry a signal take positions
    // together and in frame order, every other byte is "None". The source
    // of a row is its message's index in the database.
    std::vector<ImportedRow> rows;
    // Chosen messages (indices in the database) left out because their
    // table already holds a frame of the same identifier and format, in any
    // row in use, or one chosen before them.
    std::vector<std::size_t> alreadyThere;
};

// The rows of the chosen messages; tables are the frame tables as they
// stand (a window's edited table, the stored one), to find the frames
// already there. addImportedRows places them.
DbcImportRows dbcImportRows(const DbcDatabase& database, std::span<const DbcChosenMessage> chosen,
                            const TablesInHand& tables);

// The table a message goes into.
StoredTable dbcTable(DbcDirection direction);

// A message as the import names it to the user: "EngineData (0x18FF5001)".
std::string dbcMessageLabel(const DbcMessage& message);

// "2" + " of the chosen messages were not added: ..." + "\nA (0x100), B (0x101)";
// nullopt when every row found its place.
std::optional<Message> dbcNotAddedMessage(const DbcDatabase& database, const ImportedRowsAdded& added);

// "1" + " of the chosen messages was not added again: ..." + "\nA (0x100)";
// nullopt when no chosen frame was there already.
std::optional<Message> dbcAlreadyThereMessage(const DbcDatabase& database, const DbcImportRows& rows);

} // namespace tessera
