#include "image/can_frames.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "common/int_conversion.h"
#include "common/text.h"
#include "common/xml_file.h"
#include "image/le_bytes.h"
#include "image/row_attributes.h"

namespace tessera {
namespace {

namespace off = frame_offset;

enum class FrameKind { Receive, Transmit };

// The attributes of both kinds of row; receive and transmit rows each hold a
// subset in this order.
enum Attribute : std::size_t {
    kEnable,
    kCobId,
    kCanType,
    kDim,
    kTimeOut,
    kOnChange,
    kOnTimer,
    kTime,
    kByte1,
    kMnemonic = kByte1 + 8,
    kAttributeCount
};

constexpr std::array<const char*, kAttributeCount> kAttributeNames = {
    "Enable", "COBID", "CAN_Type", "Dim",   "TimeOut", "OnChange", "OnTimer", "Time",    "Byte1",
    "Byte2",  "Byte3", "Byte4",    "Byte5", "Byte6",   "Byte7",    "Byte8",   "Mnemonic"};

using Row = RowAttributes<kAttributeCount>;

// A missing attribute and a text that is not a number both give the fallback.
std::int32_t integer(const Row& row, std::size_t attribute, std::int32_t fallback)
{
    const auto text = row.get(attribute);
    return text ? strToIntDef(*text, fallback) : fallback;
}

bool isExactly(const Row& row, Attribute attribute, std::string_view value)
{
    return row.get(attribute) == value;
}

void fillRecord(CANFrameRec& record, const Row& row, FrameKind kind)
{
    const std::span<std::uint8_t> r(record);
    std::uint32_t identifier = static_cast<std::uint32_t>(integer(row, kCobId, 0));
    if (const auto type = row.get(kCanType); type && trimView(*type) == "2.0B (29 bits)") {
        identifier |= kExtendedIdentifier;
    }
    putU32(r, off::kIdentifier, identifier);
    const auto length = static_cast<std::uint8_t>(integer(row, kDim, 8));
    r[off::kLength] = length;

    if (kind == FrameKind::Receive) {
        putU32(r, off::kTimeout, static_cast<std::uint32_t>(integer(row, kTimeOut, 0)));
    } else {
        std::uint8_t flags = kTransmitFrame;
        if (isExactly(row, kOnChange, "Y")) flags |= kSendOnChange;
        if (isExactly(row, kOnTimer, "Y")) flags |= kSendOnTimer;
        r[off::kTransmitFlags] = flags;
        putU32(r, off::kPeriod, static_cast<std::uint32_t>(integer(row, kTime, 0)));
    }

    for (std::size_t n = 1; n <= 8; ++n) {
        // "None" and an empty cell are not numbers and so mean no position.
        auto position = static_cast<std::uint16_t>(integer(row, kByte1 + n - 1, kNoPosition));
        if (length < n) position = kNoPosition;
        putU16(r, off::kPositions + 2 * (n - 1), position);
    }
}

void readFile(const pugi::xml_document* file, FrameKind kind, CANFrames& frames)
{
    if (!file) return;
    // Only elements are rows: a comment written by hand must not become a frame.
    for (pugi::xml_node node = firstNode(*file).first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        const Row row(node, kAttributeNames);
        const auto enable = row.get(kEnable);
        if (enable && *enable != "Y") continue;
        if (frames.count == kCANFrameCapacity) {
            ++frames.ignoredFrames;
            continue;
        }
        fillRecord(frames.records[frames.count], row, kind);
        ++frames.count;
    }
}

} // namespace

void clearCANFrames(CANFrames& frames)
{
    CANFrameRec empty{};
    std::fill(empty.begin() + off::kPositions, empty.end(), std::uint8_t{0xFF});
    std::fill(frames.records.begin(), frames.records.end(), empty);
    frames.count = 0;
    frames.ignoredFrames = 0;
}

void readCANFrames(const pugi::xml_document* receive, const pugi::xml_document* transmit, CANFrames& frames,
                   GeneralParams& params)
{
    frames.count = 0;
    readFile(receive, FrameKind::Receive, frames);
    readFile(transmit, FrameKind::Transmit, frames);
    putU32(params.bytes, general_offset::kCanFrameCount, static_cast<std::uint32_t>(frames.count));
}

std::size_t putCANTable(const CANFrames& frames, std::span<std::uint8_t> bank, std::size_t position)
{
    checkRange(bank.size(), position, kCANTableSize);
    for (std::size_t k = 0; k < kCANFrameCapacity; ++k) {
        std::copy(frames.records[k].begin(), frames.records[k].end(),
                  bank.begin() + static_cast<std::ptrdiff_t>(position + k * kCANFrameSize));
    }
    return position + kCANTableSize;
}

} // namespace tessera
