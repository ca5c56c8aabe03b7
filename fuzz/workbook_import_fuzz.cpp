// Import of a workbook (.xlsx) into every table window: the ZIP archive, the
// package's parts, the shared strings, the styles and the sheets, whatever
// the bytes hold; a sheet either gives rows as wide as the table or says why
// not, never both, and never more rows, columns or characters than a table's
// sheet and a spreadsheet's cells hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/configuration/stored_tables.h"
#include "core/exchange/cell_escapes.h"
#include "core/exchange/table_workbook.h"
#include "core/language/string_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    static const std::vector<StringTable> languages(1);
    const WorkbookContents book = readWorkbook(fuzzing::asText(data, size));
    if (book.refusal && !book.sheets.empty()) std::abort();
    for (const WorkbookSheetCells& sheet : book.sheets) {
        if (sheet.refusal && !sheet.rows.empty()) std::abort();
        if (sheet.rows.size() > kMaxWorkbookRows) std::abort();
        for (const std::vector<std::string>& row : sheet.rows) {
            if (row.size() > kMaxWorkbookColumns) std::abort();
            for (const std::string& cell : row) {
                if (cellLength(cell) > kMaxWorkbookCellLength) std::abort();
            }
        }
    }
    for (StoredTable stored : kStoredTables) {
        const ExchangeTable definition = exchangeTable(stored, 0);
        const WorkbookSheetCells* sheet = sheetOfTable(book, definition, languages, true);
        if (!sheet) continue;
        const TableImport imported = importSheet(*sheet, definition, languages);
        if (imported.refusal && !imported.rows.empty()) std::abort();
        for (const std::vector<std::string>& row : imported.rows) {
            if (row.size() != definition.columns.size()) std::abort();
        }
    }
    return 0;
}
