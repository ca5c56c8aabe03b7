#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// import-dbc DIR FILE (--receive|--transmit) [--message NAME|ID]... [--node NAME]:
// messages of a CAN database appended to the configuration's frame tables,
// as the frame windows' Import DBC adds them.
Command importDbcCommand();

} // namespace tessera::cli
