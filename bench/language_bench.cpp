#include "core/base/text_decoding.h"
#include "core/language/language_file.h"
#include "core/language/language_template.h"
#include "core/language/string_table.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tessera {
namespace {

// A whole template (2700 lines) read back from disk: what start-up and every
// language change cost.
void BM_ReadTemplate(benchmark::State& state)
{
    const auto file = std::filesystem::temp_directory_path() / "tessera-bench-template.lng";
    std::ofstream(file, std::ios::binary) << languageTemplate(StringTable());
    StringTable table;
    for (auto _ : state) benchmark::DoNotOptimize(readLngFile(table, file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadTemplate)->Unit(benchmark::kMillisecond);

// Decoding time must grow linearly with the size of a file, whatever its lines.
void BM_DecodeLines(benchmark::State& state)
{
    const std::string oneLine(static_cast<std::size_t>(state.range(0)), '\xE9');
    for (auto _ : state) {
        std::size_t total = 0;
        LineDecoder decoder([&total](std::string_view line) { total += line.size(); });
        for (std::size_t at = 0; at < oneLine.size(); at += 64 * 1024) {
            decoder.feed(std::string_view(oneLine).substr(at, 64 * 1024));
        }
        decoder.finish();
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DecodeLines)->Range(1 << 16, 1 << 24)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
