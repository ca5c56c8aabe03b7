#include <benchmark/benchmark.h>

#include <string>

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_tables.h"
#include "core/ede/ede_file.h"
#include "core/ede/ede_import.h"
#include "large_ede_file.h"
#include "test_folder.h"

namespace tessera {
namespace {

void readEdeFileOf10000Objects(benchmark::State& state)
{
    const TestFolder folder;
    const auto file = folder.write("large.csv", largeEdeFile());
    for (auto _ : state) {
        const EdeFileContents contents = loadEdeFile(file);
        if (contents.objects.size() != kLargeEdeObjects) {
            state.SkipWithError("not every object was read");
            break;
        }
        benchmark::DoNotOptimize(contents.objects.data());
    }
}
BENCHMARK(readEdeFileOf10000Objects)->Unit(benchmark::kMillisecond);

// The rows of an import into empty tables: the values fill the exchange
// memory (reads first, then writes), the rest of the 10,000 objects is
// counted as not added.
void addTenThousandObjectsToTheTables(benchmark::State& state)
{
    const TestFolder folder;
    const EdeFileContents contents = loadEdeFile(folder.write("large.csv", largeEdeFile()));
    const TextTable read = makeTable(kReadRequestColumns);
    const TextTable write = makeTable(kWriteRequestColumns);
    TablesInHand tables;
    tables[StoredTable::BacnetRead] = {&requestTableDescriptor(StoredTable::BacnetRead), &read};
    tables[StoredTable::BacnetWrite] = {&requestTableDescriptor(StoredTable::BacnetWrite), &write};
    for (auto _ : state) {
        const ImportedRowsAdded added = addImportedRows(tables, 0, edeImportRows(contents.objects, "192.168.10.41"));
        if (added.rows[StoredTable::BacnetRead] == 0 || added.sourcesNotAdded == 0) {
            state.SkipWithError("the exchange memory was not filled");
            break;
        }
        benchmark::DoNotOptimize(added.changes[StoredTable::BacnetRead].data());
    }
}
BENCHMARK(addTenThousandObjectsToTheTables)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
