#include "cli/cli_command.h"

#include "cli/bacnet_commands.h"
#include "cli/check_command.h"
#include "cli/compile_command.h"
#include "cli/dump_command.h"
#include "cli/exit_codes.h"
#include "cli/export_command.h"
#include "cli/import_command.h"
#include "cli/import_dbc_command.h"
#include "cli/listen_command.h"
#include "cli/import_ede_command.h"
#include "cli/memory_map_command.h"
#include "cli/report_command.h"
#include "cli/texts_command.h"
#include "cli/verify_command.h"
#include "core/base/folder_lock.h"
#include "core/session/app_context.h"

namespace tessera::cli {
namespace {

void printHelp(std::ostream& out)
{
    out << "tessera-cli " << kSwVersion << ": the configurator of the " << kSwCode << " converter, without windows.\n\n"
        << "Usage: tessera-cli COMMAND [ARGUMENTS]\n"
        << "       tessera-cli --help | --version\n";
    if (!commands().empty()) {
        out << "\nCommands:\n";
        for (const Command& command : commands()) {
            out << "  " << command.usage << "\n      " << command.summary << "\n      exit codes: " << command.exitCodes
                << "\n";
        }
    }
    out << "\nEvery command also exits with 64 usage error, 74 the standard output could not be written.\n";
}

int dispatch(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        printHelp(err);
        return kUsageError;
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
            // How a lock this process holds names it to another writer.
            setLockHolderName("tessera-cli " + std::string(command.name));
            return command.run(std::vector<std::string>(arguments.begin() + 1, arguments.end()), out, err);
        }
    }
    err << "tessera-cli: unknown command \"" << first << "\"; see tessera-cli --help\n";
    return kUsageError;
}

} // namespace

const std::vector<Command>& commands()
{
    static const std::vector<Command> all = {
        compileCommand(),
        dumpCommand(),
        checkCommand(),
        importEdeCommand(),
        importDbcCommand(),
        memoryMapCommand(),
        listenCommand(),
        exportCommand(),
        importCommand(),
        reportCommand(),
        discoverCommand(),
        readObjectsCommand(),
        verifyCommand(),
        {"texts", "texts [--language FILE], or texts --missing FILE",
         "print the string table as a language file, or the English lines a language file still lacks", runTexts,
         "0 printed (--missing: nothing lacking), 1 the language file cannot be read (--missing: or lacks entries)"},
    };
    return all;
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const int code = dispatch(arguments, out, err);
    // A full disk or a closed pipe shows only now: what was printed may be
    // cut short, and success must not be claimed for it.
    out.flush();
    if (!out) {
        err << "tessera-cli: cannot write the standard output\n";
        return kOutputFailed;
    }
    return code;
}

} // namespace tessera::cli
