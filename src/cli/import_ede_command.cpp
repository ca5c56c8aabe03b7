#include "cli/import_ede_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "cli/exit_codes.h"
#include "cli/writer_lock.h"
#include "core/bacnet/request_check.h"
#include "core/bacnet/request_file.h"
#include "core/base/file_names.h"
#include "core/can/frame_file.h"
#include "core/configuration/stored_tables.h"
#include "core/ede/ede_file.h"
#include "core/ede/ede_import.h"
#include "core/language/string_table.h"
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
    RequestTablesLoad tables = loadRequestTables(files.bacnetAccess);
    if (tables.error) {
        err << "tessera-cli import-ede: cannot read " << formatIoError(*tables.error) << "\nNothing was written.\n";
        return kUnreadable;
    }
    // Writing back would drop the requests the tables could not hold.
    if (tables.readRows.beyond > 0 || tables.writeRows.beyond > 0) {
        for (const auto& [which, rows] : {std::pair{StoredTable::BacnetRead, tables.readRows.beyond},
                                          std::pair{StoredTable::BacnetWrite, tables.writeRows.beyond}}) {
            if (rows > 0) err << formatMessage(rowsNotLoadedMessage(storedTable(which), rows), texts) << '\n';
        }
        err << "Nothing was written.\n";
        return kUnreadable;
    }

    // The new values go after every byte the configuration uses, the frames' too.
    const FrameTableLoad receive = loadFrameTable(files.canReceive, StoredTable::CanReceive);
    const FrameTableLoad transmit = loadFrameTable(files.canSend, StoredTable::CanTransmit);
    for (const FrameTableLoad* frames : {&receive, &transmit}) {
        if (!frames->error) continue;
        err << "tessera-cli import-ede: cannot read " << formatIoError(*frames->error) << "\nNothing was written.\n";
        return kUnreadable;
    }
    const std::int64_t firstFree =
        firstFreePosition(tables.read, tables.write, bacnetType, receive.table, transmit.table);
    const EdeRequestsAdded added =
        addEdeRequests(tables.read, tables.write, bacnetType, ede.objects, args->device, firstFree);
    if (const std::optional<Message> notAdded = objectsNotAddedMessage(added)) {
        err << formatMessage(*notAdded, texts) << "\nNothing was written.\n";
        return kRefused;
    }
    applyCellChanges(tables.read, added.read);
    applyCellChanges(tables.write, added.write);
    if (const auto failure = checkRequestTables(bacnetType, tables.read, tables.write)) {
        err << formatCheckFailure(failure->failure, texts) << "\nNothing was written.\n";
        return kRefused;
    }
    // The summary first: when it cannot be printed, nothing is written and the
    // exit code says so, so a script that tries again imports nothing twice.
    out << "added " << added.readRows << " read and " << added.writeRows << " write requests to "
        << utf8FromPath(findNameInAnyCase(files.bacnetAccess).path) << '\n';
    if (!out.flush()) return kOutputFailed;
    if (IoResult saved = saveRequestTables(files.bacnetAccess, bacnetType, tables.read, tables.write); !saved) {
        err << "tessera-cli import-ede: cannot write " << formatIoError(saved.error()) << '\n';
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
