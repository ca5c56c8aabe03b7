#pragma once

#include <filesystem>

#include "core/base/io_error.h"
#include "core/session/app_context.h"
#include "core/session/session.h"

namespace tessera {

// The start-up sequence that needs no window: folders next to the executable,
// Tessera.xml, the EDE folder check, the software identity, the restored
// configuration and its file paths.
AppContext startUp(const std::filesystem::path& exeDir);

// Everything the configurator needs before its first window: startUp, then
// the language of the settings file (loadLanguage).
Session startSession(const std::filesystem::path& exeDir);

// Writes Tessera.xml from the context.
IoResult saveSetting(const AppContext& context);

} // namespace tessera
