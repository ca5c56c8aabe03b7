#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/base/xml_file.h"
#include "core/image/general_block.h"
#include "core/tables/stored_table.h"

namespace tessera {

inline constexpr std::size_t kCANFrameSize = 32;
inline constexpr std::size_t kCANFrameCapacity = 1024;
inline constexpr std::size_t kCANTableSize = kCANFrameSize * kCANFrameCapacity;
inline constexpr std::uint16_t kNoPosition = 0xFFFF;

// Offsets inside one CANFrameRec.
namespace frame_offset {
inline constexpr std::size_t kIdentifier = 0;
inline constexpr std::size_t kPeriod = 4;
inline constexpr std::size_t kTimeout = 8;
inline constexpr std::size_t kTransmitFlags = 13;
inline constexpr std::size_t kLength = 14;
inline constexpr std::size_t kPositions = 16;
} // namespace frame_offset

inline constexpr std::uint32_t kExtendedIdentifier = 0x80000000u;
inline constexpr std::uint8_t kTransmitFrame = 0x01;
inline constexpr std::uint8_t kSendOnChange = 0x02;
inline constexpr std::uint8_t kSendOnTimer = 0x04;

using CANFrameRec = std::array<std::uint8_t, kCANFrameSize>;

// A compiled frame as those who read the configuration through the compiler
// see it (the memory map, the report): the row it came from, its identifier
// and where its data bytes go, as its record holds them.
struct CompiledFrame {
    StoredTable table = StoredTable::CanReceive;
    // The row of its file, counting the file's rows (elements) from 1 as the
    // window numbers them.
    std::uint32_t row = 0;
    // The COB-ID, with kExtendedIdentifier for a 29-bit one.
    std::uint32_t identifier = 0;
    // The data length the record holds.
    std::uint8_t length = 0;
    // The position of data bytes 1 to 8, kNoPosition for a byte without
    // one (every byte past the length).
    std::array<std::uint16_t, kFrameDataBytes> positions{};
    // A receive frame's time-out; a transmit frame's period and when it is
    // sent, in ms as the record holds them.
    std::uint32_t timeOut = 0;
    std::uint32_t period = 0;
    bool onChange = false;
    bool onTimer = false;
    // The row's Mnemonic as typed, in the parsed file (ConfigurationTables keeps it).
    std::string_view mnemonic;
};

// The frame table in image layout.
struct CANFrames {
    std::vector<CANFrameRec> records = std::vector<CANFrameRec>(kCANFrameCapacity);
    std::size_t count = 0;
    // What each record 0..count-1 was compiled from, record by record.
    std::vector<CompiledFrame> compiled = std::vector<CompiledFrame>(kCANFrameCapacity);
    // Enabled rows past the table's capacity: the file asked for them, the image has no room.
    std::vector<StoredRowRef> rowsLeftOut;
    // The first row holding an attribute twice: its file is not well-formed.
    std::optional<DuplicateAttribute> duplicate;
};

// Every record empty (16 zero bytes, then eight 0xFFFF positions).
void clearCANFrames(CANFrames& frames);

// Receive frames, then transmit frames (nullptr for a file
// that does not exist); stores the count in the general block.
void readCANFrames(const pugi::xml_document* receive, const pugi::xml_document* transmit, CANFrames& frames,
                   GeneralParams& params);

// Copies all 1024 records to position; returns position + 32768.
std::size_t putCANTable(const CANFrames& frames, std::span<std::uint8_t> bank, std::size_t position);

} // namespace tessera
