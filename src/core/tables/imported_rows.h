#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/language/message.h"
#include "core/tables/memory_placement.h"
#include "core/tables/row_operations.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// A table an import looks at: its description and its rows as they stand
// (a window's edited table, or the stored one). A table without rows is
// not there: it takes no row and uses no byte.
struct TableInHand {
    const StoredTableDescriptor* table = nullptr;
    const TextTable* rows = nullptr;
};
using TablesInHand = PerStoredTable<TableInHand>;

// A row an import adds to a stored table, before its value has a place in
// the exchange memory.
struct ImportedRow {
    StoredTable table = StoredTable::BacnetRead;
    // One text per column of the table (the row number's is not written).
    std::vector<std::string> cells;
    // The bytes of the exchange memory the row's value takes, placed
    // together; none for a row that names no position (a frame without signals).
    std::uint32_t bytes = 0;
    // The cells that name those bytes: the i-th takes the first position + i
    // (a request's Position; a frame's Byte cell of each byte that carries a
    // signal).
    std::vector<std::size_t> positionColumns;
    // What the row comes from (an EDE object, a message of a CAN database):
    // a source counts as not added when any of its rows is not.
    std::size_t source = 0;
};

// What an import adds, ready to go into the tables as one edit.
struct ImportedRowsAdded {
    PerStoredTable<std::vector<CellChange>> changes;
    PerStoredTable<std::size_t> rows;
    // Sources of which a row found no free row or no room in the exchange
    // memory (some may have got their other rows): how many, and which, ascending.
    std::size_t sourcesNotAdded = 0;
    // The bytes the new rows' values took.
    UsedBytes placed;
    std::vector<std::size_t> notAddedSources;
};

// The bytes the rows in use of every table in hand take.
UsedBytes usedBytes(const TablesInHand& tables, int bacnetType);

// The rows into the tables in hand, in the order given: each takes its
// table's next row not in use (from the first row on, skipping the rows in
// use, so no row typed before is overwritten) and the place placeBytes gives
// its value among the bytes every table in hand uses, so that no new value
// shares a byte with another. A row that finds either no free row or no
// room is not added. The tables themselves stay as they are.
ImportedRowsAdded addImportedRows(const TablesInHand& tables, int bacnetType, std::span<const ImportedRow> rows);

// "values at 5..102 and 900..911": the runs of bytes the new values took,
// for the closing message of an import; empty when they took none.
Message valuePositionsMessage(const UsedBytes& placed);

// The cells of an edit written into a table, for callers without an undo history.
void applyCellChanges(TextTable& table, std::span<const CellChange> changes);

} // namespace tessera
