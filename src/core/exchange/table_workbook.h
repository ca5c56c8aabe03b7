#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/exchange/table_exchange.h"
#include "core/exchange/xlsx_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "core/language/string_table.h"

namespace tessera {

// The rules a spreadsheet applies to each exchanged column of the table, in
// the order of exchangedColumns: a drop-down that refuses other values for a
// list-only column and a check box ("Y"/"N"), one that only warns for a
// column whose list also takes other texts (proprietary numbers), and for a
// position of the exchange memory a rule that takes an empty cell, a whole
// number 0..1439 spelt as the list spells it and, where the column takes it,
// "None".
std::vector<std::optional<ColumnRule>> columnRules(const ExchangeTable& definition, const StringTable& strings);

// The table's sheet: named by its sheet title in the language, its title row,
// every row in use with every cell as it stands, the rules over all of the
// table's rows.
WorkbookSheet tableSheet(const TextTable& table, const ExchangeTable& definition, std::span<const std::string> titles,
                         const StringTable& strings);

// The sheet a table is imported from: the worksheet named by the table's sheet
// title in one of the languages (blanks aside, any letter case), else, when
// asked, the book's first sheet that is not hidden; nullptr when there is none.
const WorkbookSheetCells* sheetOfTable(const WorkbookContents& book, const ExchangeTable& definition,
                                       std::span<const StringTable> languages, bool firstSheetOtherwise);

// The rows of the table's sheet, as importTable gives them from a CSV file,
// or why it cannot be imported (the sheet's own refusal first).
TableImport importSheet(const WorkbookSheetCells& sheet, const ExchangeTable& definition,
                        std::span<const StringTable> languages);

} // namespace tessera
