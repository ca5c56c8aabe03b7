#include "cli/compile_command.h"

#include <filesystem>
#include <optional>

#include "cli/exit_codes.h"
#include "cli/writer_lock.h"
#include "core/base/file_names.h"
#include "core/configuration/stored_tables.h"
#include "core/image/bank_compiler.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/tables/configuration_files.h"

namespace tessera::cli {
namespace {

// 3: the files were written, with a problem the message names.
enum ExitCode { kOk = 0, kWriteFailed = 1, kUnreadableFile = 2, kWrittenWithProblem = 3 };

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 1) {
        err << "usage: tessera-cli compile DIR\n";
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments.front());
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli compile: " << arguments.front() << " is not a configuration folder\n";
        return kNoSuchFolder;
    }

    // Held to the end: two compiles at once must not mix their bank files.
    const WriterLock writer = lockForWriting(folder, "compile", err);
    if (writer.exitCode != 0) return writer.exitCode;
    const ConfigurationFiles files = ConfigurationFiles::in(folder);
    const CompileResult result = compileBanks(files);
    if (!result.compiled()) {
        err << "tessera-cli compile: " << formatIoError(*result.error) << "\nNo bank file was written.\n";
        return kUnreadableFile;
    }
    // The built-in texts, made only for a message: a build script's compile
    // that succeeds needs none of them.
    std::optional<StringTable> table;
    const auto texts = [&table]() -> const StringTable& { return table ? *table : table.emplace(); };
    // The summary first: when it cannot be printed, no bank file is written
    // and the exit code says so. A copied folder's BIN is the bin folder.
    const std::filesystem::path bin = findNameInAnyCase(files.binFolder).path;
    out << "bank type: " << result.bankType << '\n'
        << "CAN frames: " << result.canFrameCount << '\n'
        << "BACnet requests: " << result.bacnetRequestCount << '\n'
        << "wrote " << utf8FromPath(bin / "bank1.bin") << " (" << result.bank1.size() << " bytes) and "
        << utf8FromPath(bin / "bank2.bin") << " (" << result.bank2.size() << " bytes)\n";
    if (!out.flush()) return kOutputFailed;
    if (const BanksSaved saved = saveBanks(result, files); !saved.ok()) {
        err << "tessera-cli compile: " << (saved.bank1Replaced ? "" : "cannot write ")
            << formatMessage(saveFailureMessage(saved), texts()) << '\n';
        return kWriteFailed;
    }
    // The defaults are what a new configuration compiles to, but "compile
    // PROJECTS" by mistake gives them too.
    if (result.filesFound == 0) {
        std::string names(kParGenFileName);
        for (StoredTable table : kStoredTables) {
            if (tablesOfFile(table).front()->table == table) names += ", " + std::string(storedTable(table).fileName);
        }
        err << "warning: none of the configuration files (" << names << ") exists in " << utf8FromPath(folder)
            << "; the banks hold the defaults\n";
    }
    for (const Message& warning : ignoredWarnings(result))
        err << "warning: " << formatMessage(warning, texts()) << '\n';

    if (!result.bankTypeValid()) err << texts().text(Text::BanksError) << '\n';
    // A script must not take a bank table that lacks enabled rows for a finished one.
    return result.bankTypeValid() && result.complete() ? kOk : kWrittenWithProblem;
}

} // namespace

Command compileCommand()
{
    return {"compile", "compile DIR",
            "compiles the configuration folder DIR into DIR/bin/bank1.bin and DIR/bin/bank2.bin", run,
            "0 written (bank type 0 to 2), 1 a bank file could not be written, 2 a configuration file cannot be "
            "read (nothing written), 3 written with a problem the message names (a bank type outside 0 to 2, enabled "
            "rows left out because a bank table is full, destination bytes past 8), 66 DIR is not a folder, 75 another "
            "program is writing DIR (nothing written)"};
}

} // namespace tessera::cli
