#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// tessera-cli compile DIR: writes DIR/bin/bank1.bin and DIR/bin/bank2.bin.
Command compileCommand();

} // namespace tessera::cli
