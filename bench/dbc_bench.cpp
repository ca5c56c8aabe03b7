#include <benchmark/benchmark.h>

#include <string>

#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_selection.h"
#include "core/language/string_table.h"
#include "large_dbc_file.h"

namespace tessera {
namespace {

void readDbcOf2000Messages(benchmark::State& state)
{
    const std::string& text = largeDbcFile();
    for (auto _ : state) {
        const DbcReadResult read = readDbcBytes(text);
        if (read.database.messages.size() != kLargeDbcMessages || !read.warnings.empty()) {
            state.SkipWithError("not every message was read");
            break;
        }
        benchmark::DoNotOptimize(read.database.messages.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(readDbcOf2000Messages)->Unit(benchmark::kMillisecond);

// What the selection window does before it shows: the listing with its
// search texts, the grid, and one filter.
void listDbcOf2000MessagesForSelection(benchmark::State& state)
{
    const DbcDatabase database = readDbcBytes(largeDbcFile()).database;
    const StringTable strings;
    for (auto _ : state) {
        const DbcSelection selection(database);
        const TextTable grid = dbcSelectionTable(selection, strings);
        const auto rows = selection.rowsMatching("signal_1999_7");
        if (grid.rowCount() != kLargeDbcMessages || rows.size() != 1) {
            state.SkipWithError("the listing is wrong");
            break;
        }
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(listDbcOf2000MessagesForSelection)->Unit(benchmark::kMillisecond);

void filterDbcOf2000Messages(benchmark::State& state)
{
    const DbcDatabase database = readDbcBytes(largeDbcFile()).database;
    const DbcSelection selection(database);
    for (auto _ : state) benchmark::DoNotOptimize(selection.rowsMatching("18f1 engine"));
}
BENCHMARK(filterDbcOf2000Messages)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessera
