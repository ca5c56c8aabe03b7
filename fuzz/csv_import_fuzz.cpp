// Import CSV of every table window, and the property every handed-over table
// keeps: the rows it imports, exported and imported again, are the same cells.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/configuration/stored_tables.h"
#include "core/exchange/csv_text.h"
#include "core/exchange/table_exchange.h"
#include "core/language/string_table.h"
#include "fuzz_input.h"

namespace {

using namespace tessera;

// The cells of the rows in use, as the table holds them, row after row.
std::vector<std::vector<std::string>> rowsInUse(const TextTable& table, const ExchangeTable& definition)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t row : usedRows(table, definition.keyColumn)) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (std::size_t column : exchangedColumns(definition.columns)) cells.push_back(table.cell(row, column));
    }
    return rows;
}

// The table after an import that replaces its rows, as the window does it.
std::optional<TextTable> imported(std::string_view bytes, const ExchangeTable& definition,
                                  const std::vector<StringTable>& languages)
{
    const TableImport result = importTable(parseCsv(decodeCsvBytes(bytes)), definition, languages);
    if (result.refusal) return std::nullopt;
    TextTable table = makeTable(definition.columns);
    for (const CellChange& change : planImport(table, definition, result.rows, ImportMode::Replace).changes) {
        table.setCell(change.row, change.column, change.text);
    }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<StringTable> languages(1);
    for (StoredTable stored : kStoredTables) {
        const ExchangeTable definition = exchangeTable(stored, 0);
        const std::optional<TextTable> first = imported(fuzzing::asText(data, size), definition, languages);
        if (!first) continue;
        const std::vector<std::string> titles = exchangeTitles(definition, languages.front());
        const std::string csv = formatCsv(exportTable(*first, definition, titles));
        const std::optional<TextTable> second = imported(csv, definition, languages);
        if (!second || rowsInUse(*first, definition) != rowsInUse(*second, definition)) std::abort();
    }
    return 0;
}
