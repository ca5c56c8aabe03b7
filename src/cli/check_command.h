#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// check DIR: the editors' checks on a configuration folder's stored files.
Command checkCommand();

} // namespace tessera::cli
