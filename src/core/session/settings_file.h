#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/base/io_error.h"

namespace tessera {

// What Tessera.xml remembers between runs.
struct RememberedSettings {
    std::string confName;
    std::string lastIp;
    std::string language;
    bool enableInternet = false;
    bool enableUpdate = false;
    std::string edeFilePath;
};

// The values of a missing file.
RememberedSettings defaultSettings();

// Reads Tessera.xml. A missing or unreadable file gives the defaults; each item
// that cannot be found takes its own default and the others are still read.
RememberedSettings readSettingsFile(const std::filesystem::path& path);

// Writes Tessera.xml whole and atomically.
IoResult writeSettingsFile(const std::filesystem::path& path, const RememberedSettings& settings);

} // namespace tessera
