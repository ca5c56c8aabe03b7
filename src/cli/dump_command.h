#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// tessera-cli dump FILE: a bank1.bin or bank2.bin as readable text.
Command dumpCommand();

} // namespace tessera::cli
