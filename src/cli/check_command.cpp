#include "cli/check_command.h"

#include <filesystem>
#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "core/configuration/configuration_check.h"
#include "core/language/string_table.h"
#include "core/memory/bus_load.h"
#include "core/platform/paths.h"
#include "core/tables/configuration_files.h"

namespace tessera::cli {
namespace {

int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 1) {
        err << "Usage: tessera-cli check DIR\n";
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments.front());
    std::error_code error;
    // A missing folder would otherwise pass as a configuration of defaults.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli check: " << arguments.front() << " is not a folder\n";
        return kNoSuchFolder;
    }
    const StringTable texts;
    const ConfigurationFiles files = ConfigurationFiles::in(folder);
    const std::vector<FileProblem> problems = configurationProblems(files, texts);
    for (const FileProblem& problem : problems) out << problem.fileName << ": " << problem.text << "\n";
    // What the buses are asked to carry: worth a look, never a failed check.
    if (const SystemLoadRead load = readSystemLoad(files); !load.error) {
        for (const std::string& warning : systemLoadWarnings(load.load, texts)) err << "warning: " << warning << '\n';
    }
    return problems.empty() ? 0 : 1;
}

} // namespace

Command checkCommand()
{
    return {"check", "check DIR",
            "runs the editors' checks on the configuration folder DIR and prints every problem as FILE: MESSAGE; "
            "warns (on the error output, the exit code unchanged) of a CAN bus load above 70 %, an MS/TP round "
            "longer than the shortest poll time and rows that can never act",
            runCheck, "0 every check passes, 1 a problem found (an unreadable file is one), 66 DIR is not a folder"};
}

} // namespace tessera::cli
