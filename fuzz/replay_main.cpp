// A plain main for a fuzz target's entry point: feeds it each file given, and
// every file of each folder given, once, as the fuzzer would. It replays the
// seeds and former findings wherever libFuzzer is not at hand (MinGW, Wine).
//   NAME_replay FOLDER_OR_FILE...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/console.h"
#include "core/base/atomic_file.h"
#include "core/platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& place)
{
    if (!std::filesystem::is_directory(place)) return {place};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(place)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tessera;
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER_OR_FILE...\n";
        return 2;
    }
    std::size_t replayed = 0;
    for (const std::string& argument : cli::utf8Arguments(argc, argv)) {
        for (const std::filesystem::path& file : inputsIn(pathFromUtf8(argument))) {
            IoError error;
            const std::optional<std::string> bytes = readWholeFile(file, &error);
            if (!bytes) {
                std::cerr << "cannot read " << utf8FromPath(error.file) << ": " << error.reason << '\n';
                return 1;
            }
            // Named first: a crash's last line says which input it was.
            std::cout << utf8FromPath(file) << std::endl;
            (void)LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
            ++replayed;
        }
    }
    if (replayed == 0) {
        // A wrong path, not a pass.
        std::cerr << "no inputs to replay\n";
        return 1;
    }
    std::cout << replayed << " inputs replayed, none failed\n";
    return 0;
}
