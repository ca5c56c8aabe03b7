#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "cli/cli_command.h"

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Bank dumps and language templates are written byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return tessera::cli::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
