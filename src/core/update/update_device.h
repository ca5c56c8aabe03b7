#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/update/update_request.h"

namespace tessera {

class StringTable;

// What Update Device decided, for the main window to show.
struct DeviceUpdate {
    enum class Outcome {
        // The bank files are written and the bank type is 0, 1 or 2: the
        // update window takes over with the hand-over.
        Ready,
        // The configuration's folder is gone, or a file could not be read:
        // nothing was compiled or written; the last bank type stays.
        NotCompiled,
        // A stored file does not pass the check its editor runs on OK: the
        // converter would get values other than the windows show, so nothing
        // was compiled or written.
        Refused,
        // Compiled, but a bank file could not be written.
        NotWritten,
        // Compiled and written, but the bank type is outside 0 to 2.
        BankTypeInvalid,
    };

    Outcome outcome = Outcome::NotCompiled;
    // The bank type of this compilation; only meaningful once compiled.
    std::int32_t bankType = -1;
    std::vector<std::filesystem::path> filesWritten;
    // Why it stopped, for every outcome but Ready.
    std::optional<Message> error;
    // What the files asked for beyond the room of the images; shown before
    // the error, if any, once the files are written.
    std::vector<Message> warnings;
    // Ready only: what the update window hands to the update program.
    std::optional<UpdateHandOver> handOver;

    bool compiled() const { return outcome != Outcome::NotCompiled && outcome != Outcome::Refused; }
};

// The Update Device step without its windows: the checks of every editor on the
// stored files (those of tessera-cli check), then compileBanks, saveBanks and
// the bank type test, in that order; masterDir holds the firmware image. The
// checks' messages are in the language of texts.
DeviceUpdate updateDevice(const ConfigurationFiles& files, const std::filesystem::path& masterDir,
                          const StringTable& texts);

} // namespace tessera
