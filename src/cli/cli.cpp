#include "cli/cli_command.h"

#include "common/app_context.h"
#include "cli/check_command.h"
#include "cli/texts_command.h"
#include "cli/compile_command.h"
#include "cli/dump_command.h"

namespace tessera::cli {
namespace {

void printHelp(std::ostream& out)
{
    out << "tessera-cli " << kSwVersion << ": the configurator of the " << kSwCode << " converter, without windows.\n\n"
        << "Usage: tessera-cli COMMAND [ARGUMENTS]\n"
        << "       tessera-cli --help | --version\n";
    if (!commands().empty()) {
        out << "\nCommands:\n";
        for (const Command& command : commands()) out << "  " << command.usage << "\n      " << command.summary << "\n";
    }
}

} // namespace

const std::vector<Command>& commands()
{
    static const std::vector<Command> all = {
        compileCommand(),
        dumpCommand(),
        checkCommand(),
        {"texts", "texts [--language FILE | --missing FILE]",
         "print the string table as a language file, or what a language file lacks", runTexts},
    };
    return all;
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        printHelp(err);
        return 1;
    }
    const std::string& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "help") {
        printHelp(out);
        return 0;
    }
    if (first == "--version") {
        out << kSwVersion << "\n";
        return 0;
    }
    for (const Command& command : commands()) {
        if (command.name == first) {
            return command.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()), out, err);
        }
    }
    err << "tessera-cli: unknown command \"" << first << "\"; see tessera-cli --help\n";
    return 1;
}

} // namespace tessera::cli
