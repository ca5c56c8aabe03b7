#include "cli/report_command.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include "cli/exit_codes.h"
#include "core/handover/commissioning_report.h"
#include "core/image/bank_compiler.h"
#include "core/language/string_table.h"
#include "core/platform/local_time.h"
#include "core/platform/paths.h"
#include "core/session/app_context.h"
#include "core/settings/par_gen_file.h"

namespace tessera::cli {
namespace {

// The page names each file it could not read; a script learns it from the exit code.
constexpr int kFileUnreadable = 2;

// Whether the files the report reads all read: ParGen.xml and the tables as the compiler reads them.
bool everyFileRead(const ConfigurationFiles& files)
{
    if (loadParGen(files.parGen).error) return false;
    auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables);
    return !tables->error;
}

std::string localDateTime()
{
    const std::tm local = localTimeNow();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

int runReport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 1) {
        err << "usage: tessera-cli report DIR > report.html\n";
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments[0]);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli report: " << arguments[0] << " is not a folder\n";
        return kNoSuchFolder;
    }
    // The folder's own name, also for "DIR/".
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error).lexically_normal();
    const std::string name =
        utf8FromPath(absolute.has_filename() ? absolute.filename() : absolute.parent_path().filename());
    const ConfigurationFiles files = ConfigurationFiles::in(folder);
    const ReportHeading heading{name, localDateTime(), programIdentity()};
    out << commissioningReport(files, heading, StringTable());
    return everyFileRead(files) ? 0 : kFileUnreadable;
}

} // namespace

Command reportCommand()
{
    return {
        "report", "report DIR",
        "prints the commissioning report of the configuration folder DIR as one HTML page, with the site, "
        "customer and technician of DIR/Commissioning.xml (a file that cannot be read is named in it)",
        runReport,
        "0 printed, 2 printed, but a configuration file cannot be read (the page names it), 66 DIR is not a folder"};
}

} // namespace tessera::cli
