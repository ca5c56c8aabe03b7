#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// discover [--target ADDRESS[:PORT]]... [--port LOCAL] [--timeout MS] [--json]:
// the BACnet/IP devices that answer Who-Is, one line each.
Command discoverCommand();

// read-objects ADDRESS[:PORT] DEVICE-INSTANCE --ede FILE: a device's objects
// read over BACnet/IP and written as its EDE file.
Command readObjectsCommand();

} // namespace tessera::cli
