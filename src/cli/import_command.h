#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// tessera-cli import DIR FILE.xlsx [--append]: the tables of a workbook into
// the configuration, stored only when every check passes.
Command importCommand();

} // namespace tessera::cli
