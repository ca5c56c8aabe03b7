// Tables as workbooks at 512 full rows a table: the export of one table and of
// the whole configuration (written to disk with its flush, as always), and
// the import of the same books (read, unpacked, matched to the columns).
#include <benchmark/benchmark.h>

#include "configuration_writer.h"
#include "core/base/atomic_file.h"
#include "core/configuration/stored_tables.h"
#include "core/exchange/table_workbook.h"
#include "core/handover/configuration_book.h"
#include "maximal_configuration.h"
#include "test_folder.h"

namespace tessera {
namespace {

ConfigurationBook bookOf(bool all)
{
    return all ? configurationBook(maximalConfiguration(), StringTable())
               : tableBook(maximalConfiguration(), StoredTable::CanReceive, StringTable());
}

void exportWorkbook(benchmark::State& state, bool all)
{
    const TestFolder folder;
    for (auto _ : state) {
        const ConfigurationBook book = bookOf(all);
        if (!book.error && writeWorkbook(folder.path() / "book.xlsx", book.sheets).ok()) continue;
        state.SkipWithError("the book was not written");
        break;
    }
}
BENCHMARK_CAPTURE(exportWorkbook, receive_table, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportWorkbook, whole_configuration, true)->Unit(benchmark::kMillisecond);

void importWorkbook(benchmark::State& state, bool all)
{
    const TestFolder folder;
    const ConfigurationBook book = bookOf(all);
    if (!writeWorkbook(folder.path() / "book.xlsx", book.sheets).ok()) {
        state.SkipWithError("the book was not written");
        return;
    }
    const std::vector<StringTable> languages(1);
    for (auto _ : state) {
        const FileRead file = readFile(folder.path() / "book.xlsx", kMaxWorkbookBytes);
        const WorkbookContents contents = readWorkbook(file.bytes);
        std::size_t rows = 0;
        for (StoredTable table : kStoredTables) {
            const ExchangeTable definition = exchangeTable(table, 0);
            if (const WorkbookSheetCells* sheet = sheetOfTable(contents, definition, languages, false)) {
                rows += importSheet(*sheet, definition, languages).rows.size();
            }
        }
        if (rows == (all ? 4 * 512u : 512u)) continue;
        state.SkipWithError("the book did not give every row");
        break;
    }
}
BENCHMARK_CAPTURE(importWorkbook, receive_table, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(importWorkbook, whole_configuration, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
