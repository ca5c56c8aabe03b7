#include "image/can_frames.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "can/frame_columns.h"
#include "common/int_conversion.h"
#include "common/row_attributes.h"
#include "common/text.h"
#include "common/xml_file.h"
#include "image/le_bytes.h"

namespace tessera {
namespace {

namespace off = frame_offset;

// The attribute names of each file, spelled once in the frame columns.
constexpr auto kReceiveNames = attributeNames(kReceiveFrameColumns);
constexpr auto kTransmitNames = attributeNames(kTransmitFrameColumns);

// A missing attribute and a text that is not a number both give the fallback.
template <typename Column> std::int32_t integer(const RowAttributes& row, Column column, std::int32_t fallback)
{
    const auto text = row.get(column);
    return text ? strToIntDef(*text, fallback) : fallback;
}

template <typename Column> bool isExactly(const RowAttributes& row, Column column, std::string_view value)
{
    return row.get(column) == value;
}

// What receive and transmit rows share: identifier, length and positions.
template <typename Column> void fillCommon(CANFrameRec& record, const RowAttributes& row)
{
    const std::span<std::uint8_t> r(record);
    std::uint32_t identifier = static_cast<std::uint32_t>(integer(row, Column::CobId, 0));
    if (const auto type = row.get(Column::CanType); type && trimView(*type) == kCanType29Bits) {
        identifier |= kExtendedIdentifier;
    }
    putU32(r, off::kIdentifier, identifier);
    const auto length = static_cast<std::uint8_t>(integer(row, Column::Dim, 8));
    r[off::kLength] = length;

    for (std::size_t n = 1; n <= 8; ++n) {
        // "None" and an empty cell are not numbers and so mean no position.
        const auto byteColumn = static_cast<std::size_t>(Column::Byte1) + n - 1;
        auto position = static_cast<std::uint16_t>(integer(row, byteColumn, kNoPosition));
        if (length < n) position = kNoPosition;
        putU16(r, off::kPositions + 2 * (n - 1), position);
    }
}

void fillReceive(CANFrameRec& record, const RowAttributes& row)
{
    fillCommon<ReceiveColumn>(record, row);
    putU32(record, off::kTimeout, static_cast<std::uint32_t>(integer(row, ReceiveColumn::TimeOut, 0)));
}

void fillTransmit(CANFrameRec& record, const RowAttributes& row)
{
    fillCommon<TransmitColumn>(record, row);
    std::uint8_t flags = kTransmitFrame;
    if (isExactly(row, TransmitColumn::OnChange, "Y")) flags |= kSendOnChange;
    if (isExactly(row, TransmitColumn::OnTimer, "Y")) flags |= kSendOnTimer;
    record[off::kTransmitFlags] = flags;
    putU32(record, off::kPeriod, static_cast<std::uint32_t>(integer(row, TransmitColumn::Time, 0)));
}

static_assert(static_cast<std::size_t>(ReceiveColumn::Enable) == static_cast<std::size_t>(TransmitColumn::Enable));

void readFile(const pugi::xml_document* file, std::span<const char* const> names,
              void (*fill)(CANFrameRec&, const RowAttributes&), CANFrames& frames)
{
    if (!file) return;
    // Only elements are rows: a comment written by hand must not become a frame.
    std::uint32_t rowNumber = 0;
    for (pugi::xml_node node = firstNode(*file).first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        ++rowNumber;
        const RowAttributes row(node, names);
        if (row.duplicate() && !frames.duplicate) frames.duplicate = DuplicateAttribute{node, row.duplicate()};
        // Enable, column 1 of both tables.
        const auto enable = row.get(ReceiveColumn::Enable);
        if (enable && *enable != "Y") continue;
        if (frames.count == kCANFrameCapacity) {
            ++frames.ignoredFrames;
            continue;
        }
        fill(frames.records[frames.count], row);
        frames.rows[frames.count] = rowNumber;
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
    frames.duplicate.reset();
}

void readCANFrames(const pugi::xml_document* receive, const pugi::xml_document* transmit, CANFrames& frames,
                   GeneralParams& params)
{
    frames.count = 0;
    readFile(receive, kReceiveNames, fillReceive, frames);
    readFile(transmit, kTransmitNames, fillTransmit, frames);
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
