#include "cli/check_command.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bacnet/request_file.h"
#include "can/frame_columns.h"
#include "can/frame_file.h"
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

// What loading a table file found: the parser's (or the system's) reason, or
// the rows of each section the table cannot hold ("" names no section).
std::vector<std::string> tableLoadProblems(const std::optional<IoError>& error,
                                           std::initializer_list<std::pair<std::string_view, std::size_t>> beyond,
                                           const StringTable& texts)
{
    if (error) return {formatIoReason(*error)};
    std::vector<std::string> problems;
    for (const auto& [section, rows] : beyond) {
        if (rows == 0) continue;
        const std::string where = section.empty() ? "" : std::string(section) + ": ";
        problems.push_back(where + formatMessage(Message{{std::to_string(rows), Text::TableRowsBeyond}}, texts));
    }
    return problems;
}

std::vector<std::string> frameFileProblems(const std::filesystem::path& file, std::span<const ColumnSpec> columns,
                                           const StringTable& texts)
{
    const FrameTableLoad load = loadFrameTable(file, columns);
    return tableLoadProblems(load.error, {{"", load.rowsBeyond}}, texts);
}

// Every checked file, in the order of the steps.
const std::vector<FileChecker>& fileCheckers()
{
    static const std::vector<FileChecker> all = {
        {"ParGen.xml", [](const ConfigurationFiles& files,
                          const StringTable& texts) { return storedParGenProblems(files.parGen, texts); }},
        {"BACnet_Master_Access.xml",
         [](const ConfigurationFiles& files, const StringTable& texts) {
             const RequestTablesLoad load = loadRequestTables(files.bacnetAccess);
             return tableLoadProblems(
                 load.error, {{"BACnet_Read", load.readRowsBeyond}, {"BACnet_Write", load.writeRowsBeyond}}, texts);
         }},
        {"CAN_Receive_Frames.xml",
         [](const ConfigurationFiles& files, const StringTable& texts) {
             return frameFileProblems(files.canReceive, kReceiveFrameColumns, texts);
         }},
        {"CAN_Send_Frames.xml",
         [](const ConfigurationFiles& files, const StringTable& texts) {
             return frameFileProblems(files.canSend, kTransmitFrameColumns, texts);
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
