#include "cli/check_command.h"

#include <filesystem>
#include <string>
#include <vector>

#include "bacnet/stored_request_check.h"
#include "can/stored_frame_check.h"
#include "cli/exit_codes.h"
#include "common/configuration_files.h"
#include "common/paths.h"
#include "language/string_table.h"
#include "settings/stored_par_gen_check.h"

namespace tessera::cli {
namespace {

// One stored file of a configuration and the checks its editor runs on OK.
struct FileChecker {
    std::string_view fileName;
    std::vector<std::string> (*problems)(const ConfigurationFiles& files, const StringTable& texts);
};

// Every checked file, in the order of the steps.
const std::vector<FileChecker>& fileCheckers()
{
    static const std::vector<FileChecker> all = {
        {"ParGen.xml", [](const ConfigurationFiles& files,
                          const StringTable& texts) { return storedParGenProblems(files.parGen, texts); }},
        {"BACnet_Master_Access.xml",
         [](const ConfigurationFiles& files, const StringTable& texts) {
             return storedRequestProblems(files.bacnetAccess, files.parGen, texts);
         }},
        {"CAN_Receive_Frames.xml",
         [](const ConfigurationFiles& files, const StringTable& texts) {
             return storedFrameProblems(files.canReceive, FrameTable::Receive, texts);
         }},
        {"CAN_Send_Frames.xml",
         [](const ConfigurationFiles& files, const StringTable& texts) {
             return storedFrameProblems(files.canSend, FrameTable::Transmit, texts);
         }},
    };
    return all;
}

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
    bool allPass = true;
    for (const FileChecker& checker : fileCheckers()) {
        for (const std::string& problem : checker.problems(files, texts)) {
            out << checker.fileName << ": " << problem << "\n";
            allPass = false;
        }
    }
    return allPass ? 0 : 1;
}

} // namespace

Command checkCommand()
{
    return {"check", "check DIR",
            "runs the editors' checks on the configuration folder DIR and prints every problem as FILE: MESSAGE",
            runCheck, "0 every check passes, 1 a problem found (an unreadable file is one), 66 DIR is not a folder"};
}

} // namespace tessera::cli
