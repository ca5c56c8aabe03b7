#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/language/message.h"
#include "core/language/string_table.h"
#include "core/tables/cell_block.h"
#include "core/tables/row_operations.h"
#include "core/tables/text_table.h"

namespace tessera {

// A table as it goes to and comes from a spreadsheet: every stored column,
// titled in the user's language, one line per row in use.
struct ExchangeTable {
    std::span<const ColumnSpec> columns;
    // A row is in use when this cell, trimmed, is not empty.
    std::size_t keyColumn = 0;
    // A column titled by the BACnet type ("IP Address" or "Slave ID"): the
    // entry after its title entry names it too.
    std::optional<std::size_t> typeTitledColumn = std::nullopt;
    // The title of the table's sheet in a workbook.
    Text sheetTitle{};
};

// Where a table goes to or comes from: a CSV file keeps only texts, so a cell
// a spreadsheet would run as a formula carries an apostrophe there; a
// workbook keeps every cell as a text cell, exactly as it stands.
enum class ExchangeFormat { Csv, Workbook };

// The table columns a CSV file holds, in table order: every stored column.
std::vector<std::size_t> exchangedColumns(std::span<const ColumnSpec> columns);

// The titles of the exchanged columns in a language; the type-titled column
// takes its second title when asked.
std::vector<std::string> exchangeTitles(const ExchangeTable& definition, const StringTable& strings,
                                        bool secondTypeTitle = false);

// A cell as it goes to a spreadsheet: one a spreadsheet would evaluate as a
// formula (starting with '=', '+', '-', '@', a tab or a carriage return,
// unless the whole cell is a plain number such as "-5" or "1.5E3"), or that
// already starts with an apostrophe, gets one apostrophe in front, which a
// spreadsheet shows as text; any other cell goes as it stands.
std::string exportedCell(std::string_view cell);

// A field of an imported file as a cell: one leading apostrophe removed, so a
// cell exported and imported again is the cell it was.
std::string importedCell(std::string_view field);

// The title line (the given titles of the exchanged columns), then every row
// in use in table order, each cell as exportedCell gives it for a CSV file and
// as it stands for a workbook.
CellBlock exportTable(const TextTable& table, const ExchangeTable& definition, std::span<const std::string> titles,
                      ExchangeFormat format = ExchangeFormat::Csv);

// The built-in English texts and every language file (*.lng) of the folder,
// each applied on its own: the languages a title line may be written in. A
// file that cannot be read is left out.
std::vector<StringTable> titleLanguages(const std::filesystem::path& languageDir);

// The rows of a file, or why it cannot be imported.
struct TableImport {
    // One row per line of the file with any text in it, as wide as the table;
    // a column the file does not hold takes the text of a stored row without
    // that attribute, the row-number column stays empty.
    std::vector<std::vector<std::string>> rows;
    // For each row, its line of the file, counted from 0 (a sheet's row from 1).
    std::vector<std::size_t> lines;
    std::optional<Message> refusal;
};

// The file's lines matched to the table's columns. The first line is a title
// line when one of its fields is a column's title in one of the languages
// (blanks aside, any letter case); every titled field must then name a column,
// else the file is refused naming the first unknown title. Without a title
// line the fields go to the exchanged columns by position. Empty fields past
// the last column, as spreadsheets write them, are ignored. Each field is
// taken as importedCell gives it, and nothing is checked until OK; but a file
// holding a character no configuration file can keep (NUL, U+FFFE, U+FFFF)
// is refused, naming its line and field, as the save would lose it.
TableImport importTable(const CellBlock& block, const ExchangeTable& definition, std::span<const StringTable> languages,
                        ExchangeFormat format = ExchangeFormat::Csv);

enum class ImportMode { Replace, Append };

struct ImportPlan {
    std::vector<CellChange> changes;
    // Imported rows beyond the table's last row.
    std::size_t dropped = 0;
};

// The cells an import changes. Replace: the imported rows from the first row
// on and every later row reset. Append: the imported rows after the last row
// in use.
ImportPlan planImport(const TextTable& table, const ExchangeTable& definition,
                      const std::vector<std::vector<std::string>>& rows, ImportMode mode);

} // namespace tessera
