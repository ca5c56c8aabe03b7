#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/configuration_files.h"
#include "common/io_error.h"
#include "common/message.h"
#include "image/bacnet_requests.h"
#include "image/can_frames.h"
#include "image/general_block.h"

namespace tessera {

inline constexpr std::size_t kBank1Size = 34816;
inline constexpr std::size_t kBank2MaxSize = 49152;

struct CompileResult {
    std::int32_t bankType = -1; // -1 when nothing was compiled
    std::vector<std::uint8_t> bank1;
    std::vector<std::uint8_t> bank2;
    std::size_t canFrameCount = 0;
    std::size_t bacnetRequestCount = 0;
    // What the files asked for beyond the room of the images.
    std::size_t ignoredCanFrames = 0;
    std::size_t ignoredBacnetRequests = 0;
    std::size_t ignoredDestinationItems = 0;
    // A configuration file that exists but cannot be read as XML.
    std::optional<IoError> error;

    bool compiled() const { return !error; }
    // Only the bank types 0..2 may go on to the update.
    bool bankTypeValid() const { return bankType >= 0 && bankType <= 2; }
};

// What the files asked for beyond the room of the images, one sentence each.
std::vector<Message> ignoredWarnings(const CompileResult& result);

// The configuration as the compiler reads it, before anything goes into a
// bank: the records the images will hold, and the parsed files they came from
// (an empty document for a file that does not exist).
struct ConfigurationTables {
    std::int32_t bankType = -1;
    GeneralParams general;
    BACnetRequests requests;
    CANFrames frames;
    pugi::xml_document parGen, canReceive, canSend, bacnetAccess;
    // A configuration file that exists but cannot be read as XML; the tables are then empty.
    std::optional<IoError> error;
};

// Reads the four files into tables, exactly as Compile_Banks does.
void readConfigurationTables(const ConfigurationFiles& files, ConfigurationTables& tables);

// Compile_Banks: turns the configuration's files into bank 1 (34816 bytes)
// and bank 2 (48 bytes per request). A missing file gives defaults; a file
// that is not well-formed XML ends the compilation with its name and the
// parser's message and no banks.
CompileResult compileBanks(const ConfigurationFiles& files);

// Save_Banks: writes bank1.bin and bank2.bin atomically into the bin folder,
// creating that one folder when missing (never the configuration's own).
// Stops at the first failure; writes nothing for a result that was not compiled.
IoResult saveBanks(const CompileResult& result, const ConfigurationFiles& files);

} // namespace tessera
