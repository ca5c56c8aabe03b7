#include "cli/import_ede_command.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/exit_codes.h"
#include "cli/writer_lock.h"
#include "core/base/file_names.h"
#include "core/base/int_conversion.h"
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

constexpr std::string_view kUsage =
    "usage: tessera-cli import-ede DIR FILE (--device TEXT | --device INSTANCE=TEXT...) [--only INSTANCE]\n";
// 4194303 is the wildcard instance, which names no device of its own.
constexpr std::int64_t kLargestInstance = 4194302;

struct Arguments {
    std::filesystem::path folder;
    std::filesystem::path edeFile;
    // --device TEXT: the one device's ID or IP address.
    std::optional<std::string> device;
    // --device INSTANCE=TEXT, each device's.
    EdeAddresses devices;
    std::optional<std::int32_t> only;
};

// A device instance as typed: decimal digits, 0 to 4194302.
std::optional<std::int32_t> instanceOf(std::string_view text)
{
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::int64_t value = strToInt64Def(text, -1);
    if (value < 0 || value > kLargestInstance) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<Arguments> parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    std::vector<std::string> positional;
    Arguments args;
    const auto refuse = [&err](const std::string& why) {
        err << "tessera-cli import-ede: " << why << '\n' << kUsage;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if ((argument == "--device" || argument == "--only") && i + 1 < arguments.size()) {
            const std::string& value = arguments[++i];
            const std::size_t equals = value.find('=');
            if (argument == "--only") {
                const std::optional<std::int32_t> only = instanceOf(value);
                if (!only || args.only) {
                    return refuse("--only takes one device instance, a number 0 to " +
                                  std::to_string(kLargestInstance));
                }
                args.only = only;
            } else if (equals == std::string::npos) {
                if (args.device || !args.devices.empty()) {
                    return refuse("--device TEXT is given once, for a file of one device");
                }
                args.device = value;
            } else {
                const std::optional<std::int32_t> instance = instanceOf(std::string_view(value).substr(0, equals));
                if (!instance) {
                    return refuse("the device instance before '=' in \"" + value + "\" must be a number 0 to " +
                                  std::to_string(kLargestInstance));
                }
                if (args.device || !args.devices.emplace(*instance, value.substr(equals + 1)).second) {
                    return refuse("--device " + std::to_string(*instance) +
                                  "=TEXT is given twice, or besides --device TEXT");
                }
            }
        } else if (!argument.starts_with("--") && positional.size() < 2) {
            positional.push_back(argument);
        } else {
            return refuse("unexpected argument \"" + argument + "\"");
        }
    }
    if (positional.size() != 2 || (!args.device && args.devices.empty())) {
        err << kUsage;
        return std::nullopt;
    }
    args.folder = pathFromUtf8(positional[0]);
    args.edeFile = pathFromUtf8(positional[1]);
    return args;
}

// "1050, 2001 and (none)": the devices as a message names them.
std::string devicesText(const std::vector<EdeDevice>& devices, const StringTable& texts)
{
    std::string text;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (i > 0) text += i + 1 == devices.size() ? " and " : ", ";
        text += formatMessage(Message{{edeDeviceLabel(devices[i].instance)}}, texts);
    }
    return text;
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
    // A wrong address is refused before the file is read, as the window's OK refuses it.
    if (args->device) {
        if (const std::optional<Text> wrong = edeDeviceError(bacnetType, *args->device)) {
            err << texts.text(*wrong) << '\n';
            return kRefused;
        }
    }
    for (const auto& [instance, address] : args->devices) {
        if (const std::optional<Text> wrong = edeDeviceError(bacnetType, address)) {
            err << formatMessage(
                       Message{{Text::EdeDeviceNamed, std::to_string(instance), Text::EdeDeviceAddressWrong, *wrong}},
                       texts)
                << '\n';
            return kRefused;
        }
    }

    EdeFileContents ede = loadEdeFile(args->edeFile);
    if (ede.problem) {
        err << formatMessage(edeProblemMessage(*ede.problem), texts) << '\n';
        return kUnreadable;
    }
    std::vector<EdeDevice> devices = ede.devices;
    if (args->only) {
        // The other devices' objects are left out.
        for (EdeObject& object : ede.objects) object.importObject = object.deviceObjInstance == *args->only;
        std::erase_if(devices, [&](const EdeDevice& device) { return device.instance != *args->only; });
        if (devices.empty()) {
            err << "tessera-cli import-ede: the file lists no object of device " << *args->only << " (it lists "
                << devicesText(ede.devices, texts) << ")\nNothing was written.\n";
            return kUnreadable;
        }
    }
    EdeAddresses addresses = args->devices;
    if (args->device) {
        // One address for every object is right only for a file of one device.
        if (devices.size() > 1) {
            err << "tessera-cli import-ede: the file lists the objects of " << devices.size() << " devices ("
                << devicesText(devices, texts)
                << "): give --device INSTANCE=TEXT for each, or choose one with --only INSTANCE\n"
                << kUsage;
            return kUsageError;
        }
        addresses[devices.front().instance] = *args->device;
    }
    for (const auto& given : args->devices) {
        const std::int32_t instance = given.first;
        const bool listed =
            std::any_of(devices.begin(), devices.end(), [&](const EdeDevice& d) { return d.instance == instance; });
        if (!listed) err << "warning: the file lists no object of device " << instance << " to import\n";
    }
    if (const std::optional<EdeAddressError> missing = edeAddressesError(bacnetType, ede.objects, addresses)) {
        err << formatMessage(missing->message, texts) << "\nNothing was written.\n";
        return kRefused;
    }
    const std::vector<ImportedRow> rows = edeImportRows(ede.objects, addresses);
    ImportOptions options;
    // The summary first: when it cannot be printed, nothing is written and the
    // exit code says so, so a script that tries again imports nothing twice.
    options.beforeWriting = [&](const ImportedRowsAdded& added) {
        out << "added " << added.rows[StoredTable::BacnetRead] << " read and " << added.rows[StoredTable::BacnetWrite]
            << " write requests to " << utf8FromPath(findNameInAnyCase(files.bacnetAccess).path);
        if (const Message positions = valuePositionsMessage(added.placed); !positions.parts.empty()) {
            out << ", " << formatMessage(positions, texts);
        }
        out << '\n';
        return static_cast<bool>(out.flush());
    };
    // Each new value goes into the lowest run of bytes no enabled row of any table uses, the frames' too.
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
        "import-ede", "import-ede DIR FILE (--device TEXT | --device INSTANCE=TEXT...) [--only INSTANCE]",
        "adds every object of the EDE file FILE to DIR's BACnet requests (read, and write where commandable and "
        "writable), each with the ID or IP address of its device: --device TEXT for a file of one device, "
        "--device INSTANCE=TEXT for each device of a file of several; --only INSTANCE takes one device's objects "
        "alone. Each value goes into the lowest run of exchange-memory bytes no enabled row uses that holds it "
        "whole, the reads first; writes only when the BACnet check passes",
        run,
        "0 written, 1 the file could not be written, 2 the EDE file lists no object (of the device --only names) or "
        "ParGen.xml, the stored requests or frames cannot be read whole, 3 refused (a device ID or address wrong or "
        "missing, too few free rows or bytes of the exchange memory, the BACnet check), 64 usage (also --device TEXT "
        "for a file of several devices), 66 DIR is not a folder, 75 another program is writing DIR (nothing "
        "written)"};
}

} // namespace tessera::cli
