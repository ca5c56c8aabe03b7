#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/io_error.h"
#include "core/language/string_table.h"
#include "core/tables/cell_block.h"

namespace tessera {

// What a spreadsheet lets its user type into a column (its data validation).
struct ColumnRule {
    enum class Kind {
        // A drop-down of the items; any other value is refused.
        List,
        // A drop-down of the items; another value only asks before it is kept.
        WarningList,
        // A formula that must be true; "{cell}" in it stands for the cell.
        Formula,
    };
    Kind kind = Kind::List;
    std::vector<std::string> items;
    std::string formula;
    // The spreadsheet's message when a value is refused; empty for its own.
    std::string errorMessage;
};

// One sheet of a workbook: every cell is written as a text (never a number
// or a formula) and formatted as text, so a value typed into the book later
// stays text too.
struct WorkbookSheet {
    // At most 31 characters, none of \ / ? * [ ] : (sheetName gives one).
    std::string name;
    CellBlock rows;
    // The title row: bold, and it and the rows above it stay in view when the
    // sheet scrolls.
    std::optional<std::size_t> titleRow = 0;
    // Per column (may be shorter than the widest row): its rule, applied to
    // the ruledRows rows below the first row.
    std::vector<std::optional<ColumnRule>> rules;
    std::size_t ruledRows = 0;
    // The columns fit the texts from this row on; a note above may run over
    // the empty cells beside it.
    std::size_t fitFromRow = 0;
    // How a message names each row (a table's row by its number in the
    // table); a row without a label by its number in the sheet.
    std::vector<std::string> rowLabels;
};

// A sheet name a spreadsheet takes, made from a title: the characters it
// refuses (\ / ? * [ ] :) become '_', an apostrophe at either end goes, the
// name is cut to 31 characters; fallback when nothing is left.
std::string sheetName(std::string_view title, std::string_view fallback);

// Writes an Office Open XML workbook (.xlsx) with the sheets in order. A
// list rule holds its items in itself, as a spreadsheet keeps at most 255
// characters there (the tables' lists fit); a longer list is left out. The
// workbook goes to a temporary file beside path first, then replaces path by
// the rules of every other write (writeFileAtomically). Sheet names must differ.
// A cell longer than a spreadsheet cell holds (kMaxWorkbookCellLength) is
// refused, naming its sheet, row and column in the texts given.
IoResult writeWorkbook(const std::filesystem::path& path, std::span<const WorkbookSheet> sheets,
                       const StringTable& strings = StringTable());

} // namespace tessera
