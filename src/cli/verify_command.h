#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// verify DIR [--timeout MS] [--json] [--via ADDRESS=HOST[:PORT]]...: each
// enabled request asked of its device, read only, and judged by its row.
Command verifyCommand();

} // namespace tessera::cli
