#include <iostream>

#include "cli/cli_command.h"

int main(int argc, char** argv)
{
    return tessera::cli::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
