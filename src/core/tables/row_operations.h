#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/language/text_entry.h"
#include "core/tables/text_table.h"

namespace tessera {

// Rows from `row` on move down one, the last row's content is lost
// and `row` becomes empty in every data cell (check boxes and hidden columns
// included). On the last row only that row is emptied.
void insertRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row);

// Rows below `row` move up one and the last row becomes empty.
void deleteRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row);

// The visible data cells of the last copied row, first column
// first. One for the whole program run, shared by every window.
struct RowClipboard {
    std::vector<std::string> cells;
};

// The clipboard takes the row's cells of the given columns (the
// visible data columns, in order).
void copyRow(const TextTable& table, std::span<const std::size_t> visibleColumns, std::size_t row,
             RowClipboard& clipboard);

// What pasting the copied row does with the current row.
struct RowPasteDecision {
    enum class Action {
        Refuse,   // show `message` as an error and stop
        AskFirst, // ask `message`; paste only on Yes
        Paste,    // paste at once
    };
    Action action = Action::Paste;
    Text message{};
};

// The row holds data when a visible cell that is not a check box (their state
// alone does not count), trimmed, is not empty.
bool rowHoldsData(const TextTable& table, std::span<const ColumnSpec> columns,
                  std::span<const std::size_t> visibleColumns, std::size_t row);

// The checks before pasting the copied row: nothing copied in this window since
// it was shown (`copied` false), a clipboard of another width, then a row that
// holds data.
RowPasteDecision decideRowPaste(const TextTable& table, std::span<const ColumnSpec> columns,
                                std::span<const std::size_t> visibleColumns, std::size_t row, bool copied,
                                const RowClipboard& clipboard);

// One cell's new text; what an edit of the window is made of.
struct CellChange {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string text;

    bool operator==(const CellChange&) const = default;
};

// The cells pasting the copied row sets: the clipboard's texts as they stand,
// unchecked. The clipboard must fit (decideRowPaste).
std::vector<CellChange> pastedRow(std::span<const std::size_t> visibleColumns, std::size_t row,
                                  const RowClipboard& clipboard);

} // namespace tessera
