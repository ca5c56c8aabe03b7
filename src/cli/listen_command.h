#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// listen DIR [--plugin NAME --interface NAME | --log FILE] [--seconds N] [--json]:
// the frames on a SocketCAN interface, or in a candump log, decoded by the
// configuration as the window Listen to CAN Bus shows them.
Command listenCommand();

} // namespace tessera::cli
