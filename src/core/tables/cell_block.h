#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/message.h"
#include "core/tables/row_operations.h"
#include "core/tables/text_table.h"

namespace tessera {

// A block of cells as spreadsheets put it on the clipboard: lines of fields.
using CellBlock = std::vector<std::vector<std::string>>;

// Tab-separated text: a field per tab, a line per line break (LF, CR LF or CR;
// a final one ends the last line). A field that starts with a quote runs to
// its closing quote, "" standing for one quote, so tabs and line breaks inside
// a spreadsheet cell stay in the field.
CellBlock parseTabSeparated(std::string_view text);

// The block as tab-separated lines joined by LF; a field holding a tab, a line
// break or a quote is quoted, so parseTabSeparated reads back the same block.
std::string formatTabSeparated(const CellBlock& block);

// What a column keeps of a typed or pasted text, or nullopt when it does not
// take it: text columns take it as it stands; a check box only "Y" or "N", in
// either case and blanks aside, stored as "Y"/"N"; a list-only column only the
// empty text or one of its items (the same name in any case and with blanks
// around it, or for a number the item that spells it: "012" is "12"), stored
// as the list spells it; a read-only column nothing.
std::optional<std::string> pastedCellText(const ColumnSpec& columnSpec, std::string_view text);

// A cell of the table by its row and its column in the table.
struct CellAt {
    std::size_t row = 0;
    std::size_t column = 0;
};

// The cells a paste changes, the pasted texts their column refused (where
// and what), and what fell outside the table: values (texts that are not
// empty), and the rows below its last row and the columns right of its last
// visible column that held them.
struct CellPaste {
    std::vector<CellChange> changes;
    std::size_t refused = 0;
    // The refused texts, each at its cell, in the order of the paste.
    std::vector<CellChange> refusals;
    std::size_t valuesLeftOut = 0;
    std::size_t rowsLeftOut = 0;
    std::size_t columnsLeftOut = 0;
};

// "3 pasted values fell outside the table and were left out: 1 row below its
// last row, 2 columns right of its last column.", a count of none left out;
// nullopt when no value fell outside.
std::optional<Message> pasteLeftOutMessage(const CellPaste& paste);

// How many texts a paste (or a fill, `filled`) did not take and why, then the
// cells that refused them, a line each ("Row 4, OnTimer: maybe"), the first
// kNamedRefusals of them; nullopt when every text was taken.
inline constexpr std::size_t kNamedRefusals = 8;
std::optional<Message> pasteRefusedMessage(const CellPaste& paste, std::span<const ColumnSpec> columns,
                                           bool filled = false);

// The block pasted with its first field at `row` and at visible column number
// `firstVisible` (an index into visibleColumns); what falls beyond the last row
// or the last visible column is left out and counted. Cells that keep their
// text are not among the changes.
CellPaste planBlockPaste(const TextTable& table, std::span<const ColumnSpec> columns,
                         std::span<const std::size_t> visibleColumns, std::size_t row, std::size_t firstVisible,
                         const CellBlock& block);

// One text pasted into every given cell, as a spreadsheet fills a selection.
CellPaste planFill(const TextTable& table, std::span<const ColumnSpec> columns, std::span<const CellAt> cells,
                   std::string_view text);

// Fill down (Ctrl+D in a spreadsheet): in every column of the given cells,
// the text of its topmost cell into the others, each taken as a paste of it
// would be.
CellPaste planFillDown(const TextTable& table, std::span<const ColumnSpec> columns, std::span<const CellAt> cells);

// Delete on a selection: text and list cells become empty; check boxes keep
// their "Y"/"N" and read-only cells their text.
std::vector<CellChange> planClear(const TextTable& table, std::span<const ColumnSpec> columns,
                                  std::span<const CellAt> cells);

// The cells of rows firstRow..lastRow in the given columns, as they stand.
CellBlock copyBlock(const TextTable& table, std::size_t firstRow, std::size_t lastRow,
                    std::span<const std::size_t> columns);

} // namespace tessera
