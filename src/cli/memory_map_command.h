#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// memory-map DIR [--json]: where the configuration's requests and frames keep
// their values in the exchange memory, its overlaps, routes and unfed readers.
Command memoryMapCommand();

} // namespace tessera::cli
