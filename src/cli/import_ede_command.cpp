#include "cli/import_ede_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "cli/exit_codes.h"
#include "cli/writer_lock.h"
#include "core/base/file_names.h"
#include "core/configuration/configuration_import.h"
#include "core/ede/ede_file.h"
#include "core/ede/ede_import.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/settings/bacnet_type.h"
#include "core/settings/par_gen_file.h"
#include "core/tables/configuration_files.h"

namespace tessera::cli {
namespace {

// As compile's: 1 the write failed, 2 a file cannot be read, 3 refused by a check.
enum ExitCode { kOk = 0, kWriteFailed = 1, kUnreadable = 2, kRefused = 3 };

constexpr std::string_view kUsage = "usage: tessera-cli import-ede DIR FILE --device TEXT\n";

struct Arguments {
    std::filesystem::path folder;
    std::filesystem::path edeFile;
    std::string device;
};

std::optional<Arguments> parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    std::vector<std::string> positional;
    std::optional<std::string> device;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--device" && i + 1 < arguments.size() && !device) {
            device = arguments[++i];
        } else if (!arguments[i].starts_with("--") && positional.size() < 2) {
            positional.push_back(arguments[i]);
        } else {
            err << "tessera-cli import-ede: unexpected argument \"" << arguments[i] << "\"\n" << kUsage;
            return std::nullopt;
        }
    }
    if (positional.size() != 2 || !device) {
        err << kUsage;
        return std::nullopt;
    }
    return Arguments{pathFromUtf8(positional[0]), pathFromUtf8(positional[1]), *device};
}

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Arguments> args = parse(arguments, err);
    if (!args) return kUsageError;
    std::error_code error;
    if (!std::filesystem::is_directory(args->folder, error)) {
        err << "tessera-cli import-ede: " << utf8FromPath(args->folder) << " is not a configuration folder\n";
        return kNoSuchFolder;
    }
    // Held from the first read to the write: another import meanwhile would
    // lose its rows when this one writes back what it read.
    const WriterLock writer = lockForWriting(args->folder, "import-ede", err);
    if (writer.exitCode != 0) return writer.exitCode;
    const StringTable texts;
    const ConfigurationFiles files = ConfigurationFiles::in(args->folder);

    // A ParGen.xml that cannot be read gives no BACnet type to go by, as compile refuses it too.
    if (const ParGenLoad parGen = loadParGen(files.parGen); parGen.malformed()) {
        err << "tessera-cli import-ede: cannot read " << formatIoError(*parGen.error) << "\nNothing was written.\n";
        return kUnreadable;
    }
    const std::optional<int> storedType = readBacnetType(files.parGen);
    // As the BACnet access window does: BACnet/IP until Step 2 says otherwise.
    if (!storedType) err << "warning: " << texts.text(Text::SelectBacnetType) << '\n';
    const int bacnetType = storedType.value_or(0);
    if (const std::optional<Text> wrong = edeDeviceError(bacnetType, args->device)) {
        err << texts.text(*wrong) << '\n';
        return kRefused;
    }

    const EdeFileContents ede = loadEdeFile(args->edeFile);
    if (ede.problem) {
        err << formatMessage(edeProblemMessage(*ede.problem), texts) << '\n';
        return kUnreadable;
    }
    const std::vector<ImportedRow> rows = edeImportRows(ede.objects, args->device);
    ImportOptions options;
    // The summary first: when it cannot be printed, nothing is written and the
    // exit code says so, so a script that tries again imports nothing twice.
    options.beforeWriting = [&](const ImportedRowsAdded& added) {
        out << "added " << added.rows[StoredTable::BacnetRead] << " read and " << added.rows[StoredTable::BacnetWrite]
            << " write requests to " << utf8FromPath(findNameInAnyCase(files.bacnetAccess).path) << '\n';
        return static_cast<bool>(out.flush());
    };
    // The new values go after every byte the configuration uses, the frames' too.
    const ConfigurationImport imported = importIntoConfiguration(files, writer.lock, rows, options);
    switch (imported.outcome) {
    case ConfigurationImport::Outcome::Written:
        break;
    case ConfigurationImport::Outcome::Unreadable:
        err << "tessera-cli import-ede: cannot read " << formatIoError(*imported.error) << "\nNothing was written.\n";
        return kUnreadable;
    case ConfigurationImport::Outcome::RowsBeyond:
        // Writing back would drop the requests the tables could not hold.
        for (const Message& problem : imported.problems) err << formatMessage(problem, texts) << '\n';
        err << "Nothing was written.\n";
        return kUnreadable;
    case ConfigurationImport::Outcome::NotAllAdded:
        err << formatMessage(*objectsNotAddedMessage(imported.added), texts) << "\nNothing was written.\n";
        return kRefused;
    case ConfigurationImport::Outcome::Refused:
        err << formatCheckFailure(*imported.failure, texts) << "\nNothing was written.\n";
        return kRefused;
    case ConfigurationImport::Outcome::Stopped:
        return kOutputFailed;
    case ConfigurationImport::Outcome::WriteFailed:
        err << "tessera-cli import-ede: cannot write " << formatIoError(*imported.error) << '\n';
        return kWriteFailed;
    }
    return kOk;
}

} // namespace

Command importEdeCommand()
{
    return {
        "import-ede", "import-ede DIR FILE --device TEXT",
        "adds every object of the EDE file FILE to DIR's BACnet requests (read, and write where commandable and "
        "writable) for the device TEXT (IP address or slave ID), their values after every byte the configuration "
        "uses; writes only when the BACnet check passes",
        run,
        "0 written, 1 the file could not be written, 2 the EDE file lists no object or ParGen.xml, the stored "
        "requests or frames cannot be read whole, 3 refused (device ID or address, too few free rows or bytes of the "
        "exchange memory, the BACnet check), 66 DIR is not a folder, 75 another program is writing DIR (nothing "
        "written)"};
}

} // namespace tessera::cli
