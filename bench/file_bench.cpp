// Loading and saving each file of a configuration at 512 rows a table, every
// field filled: what opening a window and pressing OK cost on disk. A save
// includes the flush to disk, as the program always does it.
#include <benchmark/benchmark.h>

#include "configuration_writer.h"
#include "core/bacnet/request_file.h"
#include "core/can/frame_file.h"
#include "core/can/frame_tables.h"
#include "core/session/settings_file.h"
#include "core/settings/par_gen_file.h"
#include "core/tables/configuration_files.h"
#include "maximal_configuration.h"
#include "test_folder.h"

namespace tessera {
namespace {

void loadBacnetAccess512(benchmark::State& state)
{
    for (auto _ : state) {
        const RequestTablesLoad loaded = loadRequestTables(maximalConfiguration().bacnetAccess);
        if (loaded.status == XmlLoadStatus::Loaded) continue;
        state.SkipWithError("the file did not load");
        break;
    }
}
BENCHMARK(loadBacnetAccess512)->Unit(benchmark::kMillisecond);

void saveBacnetAccess512(benchmark::State& state)
{
    const RequestTablesLoad loaded = loadRequestTables(maximalConfiguration().bacnetAccess);
    const TestFolder folder;
    for (auto _ : state) {
        if (saveRequestTables(folder.path() / "BACnet_Master_Access.xml", 0, loaded.read, loaded.write)) continue;
        state.SkipWithError("the file was not saved");
        break;
    }
}
BENCHMARK(saveBacnetAccess512)->Unit(benchmark::kMillisecond);

void loadFrames512(benchmark::State& state, StoredTable kind)
{
    const auto& file =
        kind == StoredTable::CanReceive ? maximalConfiguration().canReceive : maximalConfiguration().canSend;
    for (auto _ : state) {
        const FrameTableLoad loaded = loadFrameTable(file, kind);
        if (loaded.status == XmlLoadStatus::Loaded) continue;
        state.SkipWithError("the file did not load");
        break;
    }
}
BENCHMARK_CAPTURE(loadFrames512, receive, StoredTable::CanReceive)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadFrames512, transmit, StoredTable::CanTransmit)->Unit(benchmark::kMillisecond);

void saveFrames512(benchmark::State& state, StoredTable kind)
{
    const auto& file =
        kind == StoredTable::CanReceive ? maximalConfiguration().canReceive : maximalConfiguration().canSend;
    const FrameTableLoad loaded = loadFrameTable(file, kind);
    const TestFolder folder;
    for (auto _ : state) {
        if (saveFrameTable(folder.path() / file.filename(), kind, loaded.table)) continue;
        state.SkipWithError("the file was not saved");
        break;
    }
}
BENCHMARK_CAPTURE(saveFrames512, receive, StoredTable::CanReceive)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveFrames512, transmit, StoredTable::CanTransmit)->Unit(benchmark::kMillisecond);

void loadAndSaveParGen(benchmark::State& state)
{
    const TestFolder folder;
    for (auto _ : state) {
        const ParGenLoad loaded = loadParGen(maximalConfiguration().parGen);
        if (!loaded.error && saveParGen(folder.path() / "ParGen.xml", loaded.record)) continue;
        state.SkipWithError("ParGen.xml did not load or save");
        break;
    }
}
BENCHMARK(loadAndSaveParGen)->Unit(benchmark::kMillisecond);

void readAndWriteSettings(benchmark::State& state)
{
    const TestFolder folder;
    const auto file = folder.path() / "Tessera.xml";
    RememberedSettings settings = defaultSettings();
    settings.edeFilePath = "/home/technician/devices/plant 1/ahu.csv";
    for (auto _ : state) {
        if (!writeSettingsFile(file, settings)) {
            state.SkipWithError("Tessera.xml was not written");
            break;
        }
        benchmark::DoNotOptimize(readSettingsFile(file));
    }
}
BENCHMARK(readAndWriteSettings)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
