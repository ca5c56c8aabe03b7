#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

#include "core/configuration/configuration_lock.h"

namespace tessera::cli {

// The configuration's lock for a command that writes it, held until the
// command ends.
struct WriterLock {
    ConfigurationLock lock;
    // 0 when the command may write; else the code to exit with, err told
    // why: 75 another program holds the lock, 1 the lock file cannot be made.
    int exitCode = 0;
};

WriterLock lockForWriting(const std::filesystem::path& folder, std::string_view command, std::ostream& err);

} // namespace tessera::cli
