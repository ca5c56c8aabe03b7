#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// import-ede DIR FILE --device TEXT: the objects of a device's EDE file
// appended to the configuration's BACnet requests, as the import window adds
// them with its first choices.
Command importEdeCommand();

} // namespace tessera::cli
