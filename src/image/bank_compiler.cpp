#include "image/bank_compiler.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/xml_file.h"
#include "image/bacnet_requests.h"
#include "image/can_frames.h"
#include "image/general_block.h"

namespace tessera {
namespace {

// One configuration file: absent, or its parsed document.
struct LoadedFile {
    pugi::xml_document document;
    bool present = false;

    const pugi::xml_document* get() const { return present ? &document : nullptr; }
};

} // namespace

CompileResult compileBanks(const ConfigurationFiles& files)
{
    CompileResult result;

    // Every file is parsed before anything is compiled, in the order they are
    // read, so that a malformed one ends the compilation with no banks at all.
    LoadedFile parGen, receive, transmit, access;
    const std::pair<const std::filesystem::path*, LoadedFile*> order[] = {{&files.parGen, &parGen},
                                                                          {&files.canReceive, &receive},
                                                                          {&files.canSend, &transmit},
                                                                          {&files.bacnetAccess, &access}};
    for (const auto& [path, loaded] : order) {
        // The table files' rows are checked for attributes that stand twice
        // while they are read, below.
        const XmlLoadResult status =
            loadXmlFile(*path, loaded->document,
                        loaded == &parGen ? AttributeCheck::Everywhere : AttributeCheck::RootOnlyRowsByReader);
        if (status.malformed()) {
            result.error = status.error;
            return result;
        }
        loaded->present = status.loaded();
        result.filesFound += loaded->present ? 1 : 0;
    }

    auto general = std::make_unique<GeneralParams>();
    auto requests = std::make_unique<BACnetRequests>();
    auto frames = std::make_unique<CANFrames>();
    setDefaultParameters(*general);
    clearBACnetRequests(*requests);
    clearCANFrames(*frames);
    // The bank type decides how the requests' device addresses are encoded.
    result.bankType = readParGen(parGen.get(), *general);
    readCANFrames(receive.get(), transmit.get(), *frames, *general);
    readBACnetAccess(access.get(), result.bankType, *requests, *general);
    for (const auto& duplicate : {frames->duplicate, requests->duplicate}) {
        if (!duplicate) continue;
        const auto& [path, loaded] = *std::find_if(std::begin(order), std::end(order), [&](const auto& file) {
            return file.second->document == duplicate->element.root();
        });
        CompileResult refused;
        refused.error = duplicateAttributeError(*path, *duplicate);
        return refused;
    }

    result.bank1.assign(kBank1Size, 0);
    std::size_t bank1Length = putCANTable(*frames, result.bank1, 0);
    bank1Length = putGeneralBlock(*general, result.bank1, bank1Length);
    result.bank1.resize(bank1Length);

    result.bank2.assign(requests->count * kBACnetRequestSize, 0);
    result.bank2.resize(putBACnetTable(*requests, result.bank2, 0));

    result.canFrameCount = frames->count;
    result.bacnetRequestCount = requests->count;
    result.ignoredCanFrames = frames->ignoredFrames;
    result.ignoredBacnetRequests = requests->ignoredRows;
    result.ignoredDestinationItems = requests->ignoredDestinationItems;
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

BanksSaved saveBanks(const CompileResult& result, const ConfigurationFiles& files)
{
    if (result.error) return {IoError{result.error->file, "the configuration was not compiled", {}}};

    // One level only: a configuration folder deleted from outside must not
    // come back as an empty folder with a bin in it.
    std::error_code folderError;
    std::filesystem::create_directory(files.binFolder, folderError);
    if (folderError) return {IoError{files.binFolder, folderError.message(), {}}};

    const auto bytes = [](const std::vector<std::uint8_t>& bank) {
        return std::string_view(reinterpret_cast<const char*>(bank.data()), bank.size());
    };
    // bank1.bin counts the requests bank2.bin holds: the two go together.
    const FileToWrite banks[] = {{files.binFolder / "bank1.bin", bytes(result.bank1)},
                                 {files.binFolder / "bank2.bin", bytes(result.bank2)}};
    FilesWritten written = writeFilesTogether(banks);
    return {std::move(written.result), !written.ok() && written.replaced > 0};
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
