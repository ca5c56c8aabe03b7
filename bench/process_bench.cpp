// tessera-cli compile of the maximal configuration as a whole process, start
// to exit, side by side with xmllint --noout merely parsing the same four
// files: the two run in turn, and the ratio is taken pair by pair so a drift
// of the machine's speed moves both. Counters: each one's median in ms and
// the median ratio (budget: at most 0.35).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "configuration_writer.h"
#include "core/tables/configuration_files.h"
#include "test_folder.h"

extern char** environ;

namespace tessera {
namespace {

// Runs the program with its output thrown away; the time from start to exit in ms.
double runProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    const bool ran = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return ran ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void cliCompileVersusXmllint(benchmark::State& state)
{
    const TestFolder folder;
    testing::writeFullConfiguration(folder.path(), 512);
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    const std::vector<std::string> compile = {TESSERA_CLI, "compile", folder.path().string()};
    const std::vector<std::string> xmllint = {"xmllint",
                                              "--noout",
                                              files.parGen.string(),
                                              files.bacnetAccess.string(),
                                              files.canReceive.string(),
                                              files.canSend.string()};
    std::vector<double> compileMs, xmllintMs, ratios;
    for (auto _ : state) {
        const double a = runProcess(compile);
        const double b = runProcess(xmllint);
        if (a < 0 || b < 0) {
            state.SkipWithError("tessera-cli compile or xmllint failed (is libxml2-utils installed?)");
            break;
        }
        state.SetIterationTime(a / 1000);
        compileMs.push_back(a);
        xmllintMs.push_back(b);
        ratios.push_back(a / b);
    }
    if (ratios.empty()) return;
    state.counters["compile_ms"] = median(compileMs);
    state.counters["xmllint_ms"] = median(xmllintMs);
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(cliCompileVersusXmllint)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tessera
