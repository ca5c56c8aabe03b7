#include <iostream>

#include "cli/cli_command.h"
#include "cli/console.h"

int main(int argc, char** argv)
{
    tessera::cli::prepareConsole();
    return tessera::cli::runCli(tessera::cli::utf8Arguments(argc, argv), std::cout, std::cerr);
}
