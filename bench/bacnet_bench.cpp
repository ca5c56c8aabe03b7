// Run by bench/run under tests/support/bacnet_devices/bacnet_devices.js, which plays
// the devices with node-bacnet on 127.0.0.1 and names their ports in
// TESSERA_TEST_DEVICES.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "cli/bacnet_client_loop.h"
#include "core/bacnet_client/bacnet_targets.h"
#include "core/ede/device_ede.h"

namespace tessera {
namespace {

constexpr std::size_t kObjects = 1000;

std::optional<UdpEndpoint> benchDevice(const std::string& name)
{
    const char* list = std::getenv("TESSERA_TEST_DEVICES");
    if (!list) return std::nullopt;
    const std::string devices = list;
    const std::size_t at = devices.find(name + "=");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + name.size() + 1;
    const auto parsed = parseEndpoint(devices.substr(start, devices.find(';', start) - start), kBacnetPort);
    if (!std::holds_alternative<UdpEndpoint>(parsed)) return std::nullopt;
    return std::get<UdpEndpoint>(parsed);
}

// The whole object list of a device of 1000 analog values on loopback, each
// with its name, description, units and priority array, and the objects as
// the import window lists them; per_object is the time for one object.
void readObjectListOf1000Objects(benchmark::State& state, const std::string& device, std::uint32_t instance)
{
    const std::optional<UdpEndpoint> endpoint = benchDevice(device);
    if (!endpoint) {
        state.SkipWithError("no bench device: run bench/run, which starts them");
        return;
    }
    std::string reason;
    auto socket = cli::SystemUdpSocket::open(0, reason);
    if (!socket) {
        state.SkipWithError(reason.c_str());
        return;
    }
    for (auto _ : state) {
        ObjectListReader reader(*socket, *endpoint, instance, {});
        cli::runReader(*socket, reader);
        if (reader.failure() || reader.contents().objects.size() != kObjects) {
            state.SkipWithError(reader.failure() ? reader.failure()->reason.c_str() : "objects missing");
            break;
        }
        benchmark::DoNotOptimize(deviceEdeObjects(reader.contents(), *endpoint).data());
    }
    state.counters["per_object"] =
        benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void readObjectListOf1000ObjectsByReadPropertyMultiple(benchmark::State& state)
{
    readObjectListOf1000Objects(state, "bench", 4001);
}
BENCHMARK(readObjectListOf1000ObjectsByReadPropertyMultiple)->Unit(benchmark::kMillisecond)->UseRealTime();

void readObjectListOf1000ObjectsByReadProperty(benchmark::State& state)
{
    readObjectListOf1000Objects(state, "bench_single", 4002);
}
BENCHMARK(readObjectListOf1000ObjectsByReadProperty)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tessera
