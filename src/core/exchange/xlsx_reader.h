#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/message.h"
#include "core/tables/cell_block.h"
#include "core/tables/text_table.h"

namespace tessera {

// The largest workbook read, the largest part of it unpacked and all its
// parts together: a book of four full tables is a few hundred kilobytes.
inline constexpr std::size_t kMaxWorkbookBytes = 32 * 1024 * 1024;
inline constexpr std::size_t kMaxWorkbookPartBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxWorkbookUnpackedBytes = 2 * kMaxWorkbookPartBytes;
// Values right of this column are refused, as no table has that many.
inline constexpr std::size_t kMaxWorkbookColumns = 64;
// A table's sheet: its title row and the table's rows. A value below it is
// refused, and the sheet is read no further.
inline constexpr std::size_t kMaxWorkbookRows = kTableRows + 1;
// The longest text a spreadsheet cell holds, in UTF-16 code units as Excel
// counts them; a longer one is refused.
inline constexpr std::size_t kMaxWorkbookCellLength = 32767;
// The most sheets read, and the most bytes their names and the cells kept
// may take: many times what the tables of a configuration hold.
inline constexpr std::size_t kMaxWorkbookSheets = 1024;
inline constexpr std::size_t kMaxWorkbookCellBytes = 64 * 1024 * 1024;

// One worksheet of a workbook as text cells.
struct WorkbookSheetCells {
    std::string name;
    bool hidden = false;
    // Line i is the sheet's row i + 1; a row without values is an empty line.
    // Each cell is its text as the spreadsheet keeps it: a text as it stands,
    // a number as its shortest decimal text (an integer without ".0", never
    // with an exponent), a truth value as "TRUE" or "FALSE", a formula as its
    // value.
    CellBlock rows;
    // Why the sheet's cells cannot be taken: a date or a time (no column of a
    // table takes one), an error value, a formula the book keeps without its
    // value, a text longer than a cell holds, a value right of the last
    // column; names the sheet, row and column. A value below the last row
    // (pastLastRow) names the sheet: it holds more rows than a table.
    std::optional<Message> refusal;
    bool pastLastRow = false;
};

struct WorkbookContents {
    // The worksheets in the book's order.
    std::vector<WorkbookSheetCells> sheets;
    // Why the bytes are no workbook that can be read; the sheets are empty then.
    std::optional<Message> refusal;
};

// Reads an Office Open XML workbook (.xlsx) as Excel, LibreOffice or any
// other program writes it: shared and inline strings, numbers, formulas with
// their values, part names in any case, elements with a namespace prefix.
// Its parts are read as streams, never as whole documents, and a shared
// string only for the cells that name it: memory stays within the limits
// above whatever the book's parts unpack into.
WorkbookContents readWorkbook(std::string_view bytes);

// True when the bytes start like a ZIP archive, as every workbook does.
bool looksLikeWorkbook(std::string_view bytes);

// "C" for column 2 (counted from 0), "AA" for 26: a column as a spreadsheet names it.
std::string columnName(std::size_t column);

} // namespace tessera
