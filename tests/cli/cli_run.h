#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_command.h"

namespace tessera::cli {

// One run of tessera-cli with what it printed.
struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun run(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = runCli(arguments, out, err);
    return {code, out.str(), err.str()};
}

} // namespace tessera::cli
