#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/app_context.h"

namespace tessera {

// The start-up sequence that needs no window: folders next to the executable,
// Tessera.xml, the EDE folder check, the software identity, the restored
// configuration and its file paths. The language is loaded by the caller.
AppContext startUp(const std::filesystem::path& exeDir);

// Writes Tessera.xml from the context; the system's reason on failure.
std::optional<std::string> saveSetting(const AppContext& context);

} // namespace tessera
