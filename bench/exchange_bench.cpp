#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "configuration_writer.h"
#include "core/configuration/stored_tables.h"
#include "core/exchange/csv_text.h"
#include "core/exchange/table_exchange.h"
#include "core/language/string_table.h"
#include "test_folder.h"

namespace tessera {
namespace {

// Import CSV of 512 full receive rows, as the window's Import does it after
// the file is read: the bytes decoded, split into fields, matched to the
// columns by their titles and planned as a replacement of the table.
void importCsvOf512FullReceiveRows(benchmark::State& state)
{
    const TestFolder folder;
    testing::writeFullConfiguration(folder.path(), 512);
    const StoredTableLoad load = loadStoredTable(ConfigurationFiles::in(folder.path()), StoredTable::CanReceive);
    const ExchangeTable definition = exchangeTable(StoredTable::CanReceive, 0);
    const StringTable english;
    const std::string csv = formatCsv(exportTable(load.table, definition, exchangeTitles(definition, english)));
    const std::vector<StringTable> languages(1);
    for (auto _ : state) {
        const TableImport imported = importTable(parseCsv(decodeCsvBytes(csv)), definition, languages);
        const ImportPlan plan = planImport(load.table, definition, imported.rows, ImportMode::Replace);
        if (imported.refusal || imported.rows.size() != 512) {
            state.SkipWithError("the file was not imported whole");
            break;
        }
        benchmark::DoNotOptimize(plan.changes.data());
    }
}
BENCHMARK(importCsvOf512FullReceiveRows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
