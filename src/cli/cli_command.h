#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::cli {

// One headless command of tessera-cli.
struct Command {
    std::string_view name;
    std::string_view usage;   // e.g. "compile DIR"
    std::string_view summary; // one line for --help
    int (*run)(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    // The command's own exit codes for --help, e.g. "0 every check passes, 1 a problem found".
    std::string_view exitCodes;
};

// Every command of tessera-cli, in the order --help lists them.
const std::vector<Command>& commands();

// Runs tessera-cli with its arguments (program name excluded); returns the
// exit code. Output that could not be written fails every command.
int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace tessera::cli
