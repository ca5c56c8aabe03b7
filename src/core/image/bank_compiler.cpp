#include "core/image/bank_compiler.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/base/atomic_file.h"
#include "core/base/file_names.h"
#include "core/base/xml_file.h"
#include "core/configuration/stored_tables.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/tables/stored_file.h"

namespace tessera {

const pugi::xml_document& storedDocument(const ConfigurationTables& tables, const StoredTableDescriptor& table)
{
    if (table.file == &ConfigurationFiles::canReceive) return tables.canReceive;
    if (table.file == &ConfigurationFiles::canSend) return tables.canSend;
    return tables.bacnetAccess;
}

void readConfigurationTables(const ConfigurationFiles& files, ConfigurationTables& tables)
{
    readConfigurationTables(files, tables, PerStoredTable<const TextTable*>{});
}

void readConfigurationTables(const ConfigurationFiles& files, ConfigurationTables& tables,
                             const PerStoredTable<const TextTable*>& inHand)
{
    setDefaultParameters(tables.general);
    clearBACnetRequests(tables.requests);
    clearCANFrames(tables.frames);
    tables.bankType = -1;
    tables.filesFound = 0;
    tables.error.reset();

    // Every file is parsed before anything is read, in the order they are
    // read, so that a malformed one ends the reading with empty tables.
    const std::pair<const std::filesystem::path*, pugi::xml_document*> order[] = {
        {&files.parGen, &tables.parGen},
        {&files.canReceive, &tables.canReceive},
        {&files.canSend, &tables.canSend},
        {&files.bacnetAccess, &tables.bacnetAccess}};
    const std::optional<StoredTable> frameTable[] = {std::nullopt, StoredTable::CanReceive, StoredTable::CanTransmit,
                                                     std::nullopt};
    bool present[4] = {};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        // The table files' rows are checked for attributes that stand twice
        // while they are read, below.
        const AttributeCheck check = i == 0 ? AttributeCheck::Everywhere : AttributeCheck::RootOnlyRowsByReader;
        const TextTable* held = frameTable[i] ? inHand[*frameTable[i]] : nullptr;
        XmlLoadResult status;
        if (held) {
            const StoredTableDescriptor& stored = storedTable(*frameTable[i]);
            const StoredTableRows rows[] = {{&stored, held, keyColumn(stored, 0)}};
            const FileBytes bytes = storedFileBytes(*order[i].first, rows);
            if (bytes.refusal) {
                tables.error = bytes.refusal;
                return;
            }
            status = loadXmlText(bytes.bytes, *order[i].second, check);
        } else {
            status = loadXmlFile(*order[i].first, *order[i].second, check);
        }
        if (status.malformed()) {
            tables.error = status.error;
            return;
        }
        present[i] = status.loaded();
        tables.filesFound += present[i] ? 1 : 0;
    }
    const auto document = [&](std::size_t i) -> const pugi::xml_document* {
        return present[i] ? order[i].second : nullptr;
    };

    // The bank type decides how the requests' device addresses are encoded.
    tables.bankType = readParGen(document(0), tables.general);
    readCANFrames(document(1), document(2), tables.frames, tables.general);
    readBACnetAccess(document(3), tables.bankType, tables.requests, tables.general);
    for (const auto& duplicate : {tables.frames.duplicate, tables.requests.duplicate}) {
        if (!duplicate) continue;
        const auto& [path, loaded] = *std::find_if(std::begin(order), std::end(order), [&](const auto& file) {
            return static_cast<const pugi::xml_node&>(*file.second) == duplicate->element.root();
        });
        tables.error = duplicateAttributeError(*path, *duplicate);
        return;
    }
}

CompileResult compileBanks(const ConfigurationFiles& files)
{
    CompileResult result;
    auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables);
    if (tables->error) {
        result.error = tables->error;
        return result;
    }
    result.bankType = tables->bankType;
    result.filesFound = tables->filesFound;

    result.bank1.assign(kBank1Size, 0);
    std::size_t bank1Length = putCANTable(tables->frames, result.bank1, 0);
    bank1Length = putGeneralBlock(tables->general, result.bank1, bank1Length);
    result.bank1.resize(bank1Length);

    const BACnetRequests& requests = tables->requests;
    result.bank2.assign(requests.count * kBACnetRequestSize, 0);
    result.bank2.resize(putBACnetTable(requests, result.bank2, 0));

    result.canFrameCount = tables->frames.count;
    result.bacnetRequestCount = requests.count;
    result.rowsLeftOut = tables->frames.rowsLeftOut;
    result.rowsLeftOut.insert(result.rowsLeftOut.end(), requests.rowsLeftOut.begin(), requests.rowsLeftOut.end());
    result.ignoredDestinationItems = requests.ignoredDestinationItems;
    return result;
}

std::vector<Message> ignoredWarnings(const CompileResult& result)
{
    std::vector<Message> warnings;
    const auto add = [&warnings](std::size_t count, Text what) {
        if (count > 0) warnings.push_back(Message{{CountPart{count, what}}});
    };
    const auto frames = static_cast<std::size_t>(
        std::count_if(result.rowsLeftOut.begin(), result.rowsLeftOut.end(),
                      [](const StoredRowRef& row) { return holdsFrames(storedTable(row.table)); }));
    add(frames, Text::IgnoredCanFrames);
    add(result.rowsLeftOut.size() - frames, Text::IgnoredBacnetRequests);
    add(result.ignoredDestinationItems, Text::IgnoredDestinationBytes);
    return warnings;
}

BanksSaved saveBanks(const CompileResult& result, const ConfigurationFiles& files)
{
    if (result.error) return {IoError{result.error->file, "the configuration was not compiled", {}}, false, {}};

    // A folder copied from Windows may hold BIN: it is the bin folder.
    const FoundName bin = findNameInAnyCase(files.binFolder);
    if (bin.clash) return {*bin.clash, false, {}};
    // One level only: a configuration folder deleted from outside must not
    // come back as an empty folder with a bin in it.
    std::error_code folderError;
    std::filesystem::create_directory(bin.path, folderError);
    if (folderError) return {IoError{bin.path, folderError.message(), {}}, false, bin.path};

    const auto bytes = [](const std::vector<std::uint8_t>& bank) {
        return std::string_view(reinterpret_cast<const char*>(bank.data()), bank.size());
    };
    // bank1.bin counts the requests bank2.bin holds: the two go together,
    // switched as one step.
    const FileToWrite banks[] = {{bin.path / "bank1.bin", bytes(result.bank1), NameCase::Any},
                                 {bin.path / "bank2.bin", bytes(result.bank2), NameCase::Any}};
    FilesWritten written = writeFilesTogether(banks);
    return {std::move(written.result), !written.ok() && written.replaced > 0, bin.path};
}

Message saveFailureMessage(const BanksSaved& saved)
{
    const IoError& error = saved.error();
    if (!saved.bank1Replaced) return Message{{formatIoError(error)}};
    return Message{{Text::BankFilesMismatched, utf8FromPath(error.file.parent_path() / "bank1.bin"),
                    Text::BankFilesMismatchedNew, utf8FromPath(error.file), Text::BankFilesMismatchedOld,
                    formatIoReason(error)}};
}

} // namespace tessera
