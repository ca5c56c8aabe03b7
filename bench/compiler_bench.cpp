#include <benchmark/benchmark.h>

#include "configuration_writer.h"
#include "core/base/xml_file.h"
#include "core/image/bank_compiler.h"
#include "test_folder.h"

namespace tessera {
namespace {

// 512 read and 512 write requests, 512 receive and 512 transmit frames, every field filled.
void compileMaximalConfiguration(benchmark::State& state)
{
    const TestFolder folder;
    testing::writeFullConfiguration(folder.path(), 512);
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    for (auto _ : state) {
        CompileResult result = compileBanks(files);
        if (result.bacnetRequestCount != 1024 || result.canFrameCount != 1024) {
            state.SkipWithError("the maximal configuration did not compile whole");
            break;
        }
        benchmark::DoNotOptimize(result.bank1.data());
        benchmark::DoNotOptimize(result.bank2.data());
    }
}
BENCHMARK(compileMaximalConfiguration)->Unit(benchmark::kMillisecond);

// What reading the same four files alone costs, as the floor of the above.
void loadMaximalConfigurationFiles(benchmark::State& state)
{
    const TestFolder folder;
    testing::writeFullConfiguration(folder.path(), 512);
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    pugi::xml_document document;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadXmlFile(files.parGen, document).status);
        // The table files' rows are checked while they are read, as the compiler does.
        for (const auto* path : {&files.canReceive, &files.canSend, &files.bacnetAccess}) {
            benchmark::DoNotOptimize(loadXmlFile(*path, document, AttributeCheck::RootOnlyRowsByReader).status);
        }
    }
}
BENCHMARK(loadMaximalConfigurationFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
