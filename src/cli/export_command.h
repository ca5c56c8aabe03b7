#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// tessera-cli export DIR TABLE [FILE]: one stored table as a CSV file.
Command exportCommand();

} // namespace tessera::cli
