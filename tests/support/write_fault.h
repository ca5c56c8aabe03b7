#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "core/base/atomic_file.h"

namespace tessera::testing {

// What a hook throws to stop a write as a killed process would stop.
struct SimulatedKill {};

// Sets the atomic writer's fault hook for one test and removes it after.
class WriteFault {
public:
    explicit WriteFault(WriteFaultHook hook) { setWriteFaultHook(std::move(hook)); }
    ~WriteFault() { setWriteFaultHook({}); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;

    // Fails that step of the file named fileName with the errno value.
    static WriteFaultHook failing(WriteStep step, std::string fileName, int error)
    {
        return [=](WriteStep at, const std::filesystem::path& file) {
            return at == step && file.filename() == fileName ? error : 0;
        };
    }

    // Stops everything at that step of the file named fileName.
    static WriteFaultHook killing(WriteStep step, std::string fileName)
    {
        return [=](WriteStep at, const std::filesystem::path& file) {
            if (at == step && file.filename() == fileName) throw SimulatedKill{};
            return 0;
        };
    }
};

} // namespace tessera::testing
