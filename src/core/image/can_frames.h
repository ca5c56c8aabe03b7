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
#include "core/image/record_source.h"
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

class CompiledFrame;

// The frame table in image layout.
struct CANFrames {
    std::vector<CANFrameRec> records = std::vector<CANFrameRec>(kCANFrameCapacity);
    std::size_t count = 0;
    // Where each record 0..count-1 was compiled from (RecordSource).
    std::vector<RecordSource> sources = std::vector<RecordSource>(kCANFrameCapacity);
    // Enabled rows past the table's capacity: the file asked for them, the image has no room.
    std::vector<StoredRowRef> rowsLeftOut;
    // The first row holding an attribute twice: its file is not well-formed.
    std::optional<DuplicateAttribute> duplicate;

    // The typed view of record k, 0..count-1.
    CompiledFrame compiled(std::size_t k) const;
};

// A compiled frame as those who read the configuration through the compiler
// see it (the memory map, the report): the row it came from, its identifier
// and where its data bytes go, as its record holds them.
class CompiledFrame {
public:
    CompiledFrame(const CANFrameRec& record, const RecordSource& source) : record_(record), source_(source) {}

    StoredTable table() const { return source_.table; }
    std::uint32_t row() const { return source_.row; }
    // The COB-ID, with kExtendedIdentifier for a 29-bit one.
    std::uint32_t identifier() const;
    std::uint8_t length() const;
    // The position of data byte n (1 to 8); kNoPosition for a byte without
    // one (every byte past the length).
    std::uint16_t position(std::size_t n) const;
    // A receive frame's time-out; a transmit frame's period and when it is
    // sent, in ms as the record holds them.
    std::uint32_t timeOut() const;
    std::uint32_t period() const;
    bool onChange() const;
    bool onTimer() const;
    // The row's Mnemonic as typed (empty where the row lacks it).
    std::string_view mnemonic() const;

private:
    const CANFrameRec& record_;
    const RecordSource& source_;
};

inline CompiledFrame CANFrames::compiled(std::size_t k) const
{
    return {records[k], sources[k]};
}

// Every record empty (16 zero bytes, then eight 0xFFFF positions).
void clearCANFrames(CANFrames& frames);

// Receive frames, then transmit frames (nullptr for a file
// that does not exist); stores the count in the general block.
void readCANFrames(const pugi::xml_document* receive, const pugi::xml_document* transmit, CANFrames& frames,
                   GeneralParams& params);

// Copies all 1024 records to position; returns position + 32768.
std::size_t putCANTable(const CANFrames& frames, std::span<std::uint8_t> bank, std::size_t position);

} // namespace tessera
