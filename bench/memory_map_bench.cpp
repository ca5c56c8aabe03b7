#include <benchmark/benchmark.h>

#include "configuration_writer.h"
#include "core/memory/memory_map.h"
#include "test_folder.h"

namespace tessera {
namespace {

// The map of 512 read and 512 write requests, 512 receive and 512 transmit
// frames, every field filled, the files read included: target 5 ms.
void memoryMapOfMaximalConfiguration(benchmark::State& state)
{
    const TestFolder folder;
    testing::writeFullConfiguration(folder.path(), 512);
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    for (auto _ : state) {
        MemoryMapRead read = readMemoryMap(files);
        if (read.error || read.map.uses.size() != 1024 + 1024 * 7) {
            state.SkipWithError("the maximal configuration was not mapped whole");
            break;
        }
        benchmark::DoNotOptimize(read.map.routes.data());
    }
    const MemoryMapRead read = readMemoryMap(files);
    state.counters["overlaps"] = static_cast<double>(read.map.overlaps.size());
    state.counters["routes"] = static_cast<double>(read.map.routes.size());
}
BENCHMARK(memoryMapOfMaximalConfiguration)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
