#include "cli/console.h"

namespace tessera::cli {

// Arguments arrive as the bytes of the file names, UTF-8 on every current
// desktop, and standard output passes bytes unchanged.
std::vector<std::string> utf8Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + 1, argv + argc);
}

void prepareConsole()
{
}

} // namespace tessera::cli
