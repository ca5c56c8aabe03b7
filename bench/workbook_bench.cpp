// Tables as workbooks at 512 full rows a table: the export of one table and of
// the whole configuration (written to disk with its flush, as always), and
// the import of the same books (read, unpacked, matched to the columns); and
// the refusal of a book far larger than a table's sheet.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>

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

// A field of /proc/self/status in kilobytes: VmHWM the peak resident set,
// VmRSS the resident set now; resetPeak makes the peak what is resident now,
// so the peak that follows is the work's own.
long statusKilobytes(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) return std::stol(line.substr(field.size()));
    }
    return 0;
}
void resetPeak()
{
    // Memory freed before goes back to the system first, or the work would
    // reuse it unseen.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A receive sheet filled down to row 290,001 with "1", as a spreadsheet's fill
// handle makes it (330 KB): refused at its first row past a table's, never
// held whole. peak_MB: what reading it added to the resident set at most.
void refuseABookFilledDown(benchmark::State& state)
{
    const TestFolder folder;
    WorkbookSheet sheet{"Receive Frames", {{"CobID"}}, 0, {}, 0, 0, {}};
    sheet.rows.resize(290001, {"1"});
    if (!writeWorkbook(folder.path() / "filled.xlsx", std::span(&sheet, 1)).ok()) {
        state.SkipWithError("the book was not written");
        return;
    }
    sheet.rows.clear();
    sheet.rows.shrink_to_fit();
    const FileRead file = readFile(folder.path() / "filled.xlsx", kMaxWorkbookBytes);
    long peak = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = statusKilobytes("VmRSS:");
        const WorkbookContents contents = readWorkbook(file.bytes);
        peak = std::max(peak, statusKilobytes("VmHWM:") - before);
        if (contents.sheets.empty() || !contents.sheets[0].pastLastRow) {
            state.SkipWithError("the book was not refused for its rows");
            break;
        }
    }
    state.counters["book_KB"] = static_cast<double>(file.bytes.size()) / 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(refuseABookFilledDown)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
