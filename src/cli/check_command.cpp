#include "cli/check_command.h"

#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "bacnet/request_columns.h"
#include "bacnet/request_file.h"
#include "can/stored_frame_check.h"
#include "cli/exit_codes.h"
#include "common/configuration_files.h"
#include "common/message.h"
#include "language/string_table.h"
#include "settings/stored_par_gen_check.h"

namespace tessera::cli {
namespace {

// One stored file of a configuration and the checks its editor runs on OK.
struct FileChecker {
    std::string_view fileName;
    std::vector<std::string> (*problems)(const ConfigurationFiles& files, const StringTable& texts);
};

// What loading the request file found: the parser's (or the system's)
// reason, or the rows of each section the tables cannot hold.
std::vector<std::string> requestFileProblems(const std::filesystem::path& file, const StringTable& texts)
{
    const RequestTablesLoad load = loadRequestTables(file);
    // The caller names the file.
    if (load.error) return {formatIoReason(*load.error)};
    std::vector<std::string> problems;
    for (const auto& [section, rows] :
         {std::pair{kBacnetReadSection, load.readRowsBeyond}, std::pair{kBacnetWriteSection, load.writeRowsBeyond}}) {
        if (rows == 0) continue;
        problems.push_back(std::string(section) + ": " +
                           formatMessage(Message{{std::to_string(rows), Text::TableRowsBeyond}}, texts));
    }
    return problems;
}

// Every checked file, in the order of the steps.
const std::vector<FileChecker>& fileCheckers()
{
    static const std::vector<FileChecker> all = {
        {"ParGen.xml", [](const ConfigurationFiles& files,
                          const StringTable& texts) { return storedParGenProblems(files.parGen, texts); }},
        {"BACnet_Master_Access.xml",
         [](const ConfigurationFiles& files, const StringTable& texts) {
             return requestFileProblems(files.bacnetAccess, texts);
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
    const std::filesystem::path folder = arguments.front();
    std::error_code error;
    // A missing folder would otherwise pass as a configuration of defaults.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli check: " << folder.string() << " is not a folder\n";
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
