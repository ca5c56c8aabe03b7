#include "cli/import_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "cli/exit_codes.h"
#include "cli/writer_lock.h"
#include "core/base/atomic_file.h"
#include "core/handover/configuration_book.h"
#include "core/language/string_table.h"
#include "core/platform/paths.h"

namespace tessera::cli {
namespace {

// As import-ede's: 1 the write failed, 2 a file cannot be read, 3 refused by a check.
enum ExitCode { kOk = 0, kWriteFailed = 1, kUnreadable = 2, kRefused = 3 };

constexpr std::string_view kUsage = "usage: tessera-cli import DIR FILE.xlsx [--append]\n";

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    bool append = false;
    for (const std::string& argument : arguments) {
        if (argument == "--append" && !append) {
            append = true;
        } else if (!argument.starts_with("--") && positional.size() < 2) {
            positional.push_back(argument);
        } else {
            err << "tessera-cli import: unexpected argument \"" << argument << "\"\n" << kUsage;
            return kUsageError;
        }
    }
    if (positional.size() != 2) {
        err << kUsage;
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(positional[0]);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli import: " << positional[0] << " is not a configuration folder\n";
        return kNoSuchFolder;
    }
    // Held from the first read to the write (--append reads the stored rows).
    const WriterLock writer = lockForWriting(folder, "import", err);
    if (writer.exitCode != 0) return writer.exitCode;
    const StringTable texts;
    const FileRead file = readFile(pathFromUtf8(positional[1]), kMaxWorkbookBytes);
    if (!file.read()) {
        err << "tessera-cli import: cannot read " << formatIoError(*file.error) << "\n";
        return kUnreadable;
    }
    const WorkbookContents book = readWorkbook(file.bytes);
    const ConfigurationFiles files = ConfigurationFiles::in(folder);
    const BookImport imported = importConfigurationBook(files, book, bookLanguages(folder),
                                                        append ? ImportMode::Append : ImportMode::Replace, texts);
    if (imported.outcome != BookImport::Outcome::Ready) {
        err << imported.problem << "\nNothing was written.\n";
        return imported.outcome == BookImport::Outcome::Unreadable ? kUnreadable : kRefused;
    }
    // The summary first: when it cannot be printed, nothing is written and the
    // exit code says so, so a script that tries again imports nothing twice.
    for (const std::string& line : imported.summary) out << line << '\n';
    if (!out.flush()) return kOutputFailed;
    std::vector<FileToWrite> written;
    for (std::size_t i = 0; i < imported.paths.size(); ++i)
        written.push_back({imported.paths[i], imported.bytes[i], NameCase::Any});
    if (const FilesWritten result = writeFilesTogether(written); !result.ok()) {
        err << "tessera-cli import: cannot write " << formatIoError(result.result.error()) << '\n';
        if (result.replaced > 0) {
            err << "Already written: ";
            for (std::size_t i = 0; i < result.replaced; ++i) err << (i ? ", " : "") << utf8FromPath(written[i].path);
            err << '\n';
        }
        return kWriteFailed;
    }
    return kOk;
}

} // namespace

Command importCommand()
{
    return {
        "import", "import DIR FILE.xlsx [--append]",
        "reads the tables of the Excel workbook FILE (the sheets BACnet Read, BACnet Write, Receive Frames and "
        "Transmit Frames, as export DIR all writes them, titled in English or in a language of the program "
        "folder) into the configuration folder DIR, replacing each table's rows or appended after them; "
        "writes only when the windows' checks pass; the communication settings are not imported",
        run,
        "0 written, 1 a file could not be written, 2 the book or a configuration file cannot be read, 3 refused "
        "by a check (or rows past a table's 512, or a row without its key cell), 66 DIR is not a folder, 75 another "
        "program is writing DIR (nothing written)"};
}

} // namespace tessera::cli
