#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/base/io_error.h"
#include "core/image/bacnet_requests.h"
#include "core/image/can_frames.h"
#include "core/image/general_block.h"
#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

inline constexpr std::size_t kBank1Size = 34816;
inline constexpr std::size_t kBank2MaxSize = 49152;

struct CompileResult {
    std::int32_t bankType = -1; // -1 when nothing was compiled
    std::vector<std::uint8_t> bank1;
    std::vector<std::uint8_t> bank2;
    std::size_t canFrameCount = 0;
    std::size_t bacnetRequestCount = 0;
    // What the files asked for beyond the room of the images: enabled rows
    // left out because a bank table was full (frames, then requests), and
    // byte-list items past the 8-byte destination field.
    std::vector<StoredRowRef> rowsLeftOut;
    std::size_t ignoredDestinationItems = 0;
    // How many of the four configuration files exist: none is no error (a
    // new configuration), but may be a mistyped folder.
    std::size_t filesFound = 0;
    // A configuration file that exists but cannot be read as XML.
    std::optional<IoError> error;

    bool compiled() const { return !error; }
    // Only the bank types 0..2 may go on to the update.
    bool bankTypeValid() const { return bankType >= 0 && bankType <= 2; }
    // Written as the files say, with nothing left out.
    bool complete() const { return rowsLeftOut.empty() && ignoredDestinationItems == 0; }
};

// What the files asked for beyond the room of the images, one sentence each.
std::vector<Message> ignoredWarnings(const CompileResult& result);

// The configuration as the compiler reads it, before anything goes into a
// bank: the records the images will hold, and the parsed files they came from
// (an empty document for a file that does not exist).
struct ConfigurationTables {
    std::int32_t bankType = -1;
    // How many of the four files exist.
    std::size_t filesFound = 0;
    GeneralParams general;
    BACnetRequests requests;
    CANFrames frames;
    pugi::xml_document parGen, canReceive, canSend, bacnetAccess;
    // A configuration file that exists but cannot be read as XML; the tables are then empty.
    std::optional<IoError> error;
};

// The parsed file a stored table's rows come from (an empty document for a
// file that does not exist), for a reader of the cells as the window shows
// them beside the compiled records.
const pugi::xml_document& storedDocument(const ConfigurationTables& tables, const StoredTableDescriptor& table);

// Reads the four files into tables, exactly as compileBanks does.
void readConfigurationTables(const ConfigurationFiles& files, ConfigurationTables& tables);

// The same with the frame tables a window holds, as edited there, in place of
// their files: each is read as its file would be written now (a table of a
// text no file can keep is the error its saving would give). The request
// tables in inHand are not taken: they are read from their file.
void readConfigurationTables(const ConfigurationFiles& files, ConfigurationTables& tables,
                             const PerStoredTable<const TextTable*>& inHand);

// Turns the configuration's files into bank 1 (34816 bytes)
// and bank 2 (48 bytes per request). A missing file gives defaults; a file
// that is not well-formed XML ends the compilation with its name and the
// parser's message and no banks.
CompileResult compileBanks(const ConfigurationFiles& files);

// What saveBanks did: ok, or the file that failed and why.
struct [[nodiscard]] BanksSaved {
    IoResult result;
    // bank1.bin was already replaced when bank2.bin could not be: the two
    // files no longer belong together.
    bool bank1Replaced = false;
    // The bin folder written into, in its letter case.
    std::filesystem::path binFolder;

    bool ok() const { return result.ok(); }
    // Only when !ok().
    const IoError& error() const { return result.error(); }
    operator const IoResult&() const { return result; }
};

// Writes bank1.bin and bank2.bin into the bin folder (found in any letter
// case), creating that one folder when missing (never the configuration's
// own). The two are switched as one step (writeFilesTogether): the end of
// the process at any instant leaves the old pair or, completed by the next
// program that opens the configuration, the new one. Writes nothing for a
// result that was not compiled.
BanksSaved saveBanks(const CompileResult& result, const ConfigurationFiles& files);

// The message of a failed saveBanks: the file and the system's reason, or,
// when bank1.bin was replaced and bank2.bin not, which file is new and which old.
Message saveFailureMessage(const BanksSaved& saved);

} // namespace tessera
