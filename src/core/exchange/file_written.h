#pragma once

#include <filesystem>

#include "core/language/message.h"

namespace tessera {

// What the user is told after a file went where they chose (a report, a
// table for a spreadsheet): its whole path, so it can be found again.
Message fileWrittenMessage(const std::filesystem::path& file);

} // namespace tessera
