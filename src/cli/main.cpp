#include <iostream>

#include "cli/cli_command.h"
#include "cli/console.h"
#include "cli/parser_arena.h"

int main(int argc, char** argv)
{
#ifdef TESSERA_PARSER_ARENA
    tessera::cli::useParserArena();
#endif
    tessera::cli::prepareConsole();
    return tessera::cli::runCli(tessera::cli::utf8Arguments(argc, argv), std::cout, std::cerr);
}
