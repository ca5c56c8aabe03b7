#include "image/bank_compiler.h"

#include <memory>
#include <string_view>

#include "common/atomic_file.h"
#include "common/xml_file.h"

namespace tessera {

void readConfigurationTables(const ConfigurationFiles& files, ConfigurationTables& tables)
{
    setDefaultParameters(tables.general);
    clearBACnetRequests(tables.requests);
    clearCANFrames(tables.frames);
    tables.bankType = -1;
    tables.error.reset();

    // Every file is parsed before anything is read, in the order they are
    // read, so that a malformed one ends the reading with empty tables.
    const std::pair<const std::filesystem::path*, pugi::xml_document*> order[] = {
        {&files.parGen, &tables.parGen},
        {&files.canReceive, &tables.canReceive},
        {&files.canSend, &tables.canSend},
        {&files.bacnetAccess, &tables.bacnetAccess}};
    bool present[4] = {};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const XmlLoadResult status = loadXmlFile(*order[i].first, *order[i].second);
        if (status.malformed()) {
            tables.error = status.error;
            return;
        }
        present[i] = status.loaded();
    }
    const auto document = [&](std::size_t i) -> const pugi::xml_document* {
        return present[i] ? order[i].second : nullptr;
    };

    // The bank type decides how the requests' device addresses are encoded.
    tables.bankType = readParGen(document(0), tables.general);
    readCANFrames(document(1), document(2), tables.frames, tables.general);
    readBACnetAccess(document(3), tables.bankType, tables.requests, tables.general);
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

    result.bank1.assign(kBank1Size, 0);
    std::size_t bank1Length = putCANTable(tables->frames, result.bank1, 0);
    bank1Length = putGeneralBlock(tables->general, result.bank1, bank1Length);
    result.bank1.resize(bank1Length);

    const BACnetRequests& requests = tables->requests;
    result.bank2.assign(requests.count * kBACnetRequestSize, 0);
    result.bank2.resize(putBACnetTable(requests, result.bank2, 0));

    result.canFrameCount = tables->frames.count;
    result.bacnetRequestCount = requests.count;
    result.ignoredCanFrames = tables->frames.ignoredFrames;
    result.ignoredBacnetRequests = requests.ignoredRows;
    result.ignoredDestinationItems = requests.ignoredDestinationItems;
    return result;
}

std::vector<Message> ignoredWarnings(const CompileResult& result)
{
    std::vector<Message> warnings;
    const auto add = [&warnings](std::size_t count, Text what) {
        if (count > 0) warnings.push_back(Message{{std::to_string(count), what}});
    };
    add(result.ignoredCanFrames, Text::IgnoredCanFrames);
    add(result.ignoredBacnetRequests, Text::IgnoredBacnetRequests);
    add(result.ignoredDestinationItems, Text::IgnoredDestinationBytes);
    return warnings;
}

IoResult saveBanks(const CompileResult& result, const ConfigurationFiles& files)
{
    if (result.error) return IoError{result.error->file, "the configuration was not compiled", {}};

    // One level only: a configuration folder deleted from outside must not
    // come back as an empty folder with a bin in it.
    std::error_code folderError;
    std::filesystem::create_directory(files.binFolder, folderError);
    if (folderError) return IoError{files.binFolder, folderError.message(), {}};

    const std::pair<std::string_view, const std::vector<std::uint8_t>*> banks[] = {{"bank1.bin", &result.bank1},
                                                                                   {"bank2.bin", &result.bank2}};
    for (const auto& [name, bytes] : banks) {
        const std::filesystem::path file = files.binFolder / name;
        const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (IoResult written = writeFileAtomically(file, content); !written) return written;
    }
    return {};
}

} // namespace tessera
