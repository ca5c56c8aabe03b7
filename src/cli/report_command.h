#pragma once

#include "cli/cli_command.h"

namespace tessera::cli {

// tessera-cli report DIR: the commissioning report as an HTML page.
Command reportCommand();

} // namespace tessera::cli
