#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// import-ede DIR FILE (--device TEXT | --device INSTANCE=TEXT...) [--only
// INSTANCE]: the objects of an EDE file appended to the configuration's
// BACnet requests, each addressed to its device, as the import window adds
// them with its first choices.
Command importEdeCommand();

} // namespace tessera::cli
