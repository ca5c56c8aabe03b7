#include "cli/console.h"

#include <csignal>

namespace tessera::cli {

// Arguments arrive as the bytes of the file names, UTF-8 on every current
// desktop, and standard output passes bytes unchanged.
std::vector<std::string> utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void prepareConsole()
{
    // A reader that goes away (a closed pipe: tessera-cli texts | head) makes
    // a write fail instead of ending the program by SIGPIPE, so the command
    // ends as for a full disk, with 74.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace tessera::cli
