#include "core/image/can_frames.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/base/int_conversion.h"
#include "core/base/text.h"
#include "core/base/xml_file.h"
#include "core/can/frame_columns.h"
#include "core/configuration/stored_tables.h"
#include "core/image/le_bytes.h"
#include "core/tables/compiled_cells.h"
#include "core/tables/row_attributes.h"
#include "core/tables/stored_rows.h"

namespace tessera {
namespace {

namespace off = frame_offset;

// What receive and transmit rows share: identifier, length and positions.
template <typename Column> void fillCommon(CANFrameRec& record, const RowAttributes& row)
{
    const std::span<std::uint8_t> r(record);
    std::uint32_t identifier = static_cast<std::uint32_t>(compiledInteger(row, Column::CobId));
    if (compiledFlag(row, Column::CanType)) identifier |= kExtendedIdentifier;
    putU32(r, off::kIdentifier, identifier);
    const auto length = static_cast<std::uint8_t>(compiledInteger(row, Column::Dim));
    r[off::kLength] = length;

    for (std::size_t n = 1; n <= kFrameDataBytes; ++n) {
        // "None" and an empty cell are not numbers and so mean no position.
        const auto byteColumn = static_cast<Column>(static_cast<std::size_t>(Column::Byte1) + n - 1);
        auto position = static_cast<std::uint16_t>(compiledInteger(row, byteColumn));
        if (length < n) position = kNoPosition;
        putU16(r, off::kPositions + 2 * (n - 1), position);
    }
}

void fillReceive(CANFrameRec& record, const RowAttributes& row)
{
    fillCommon<ReceiveColumn>(record, row);
    putU32(record, off::kTimeout, static_cast<std::uint32_t>(compiledInteger(row, ReceiveColumn::TimeOut)));
}

void fillTransmit(CANFrameRec& record, const RowAttributes& row)
{
    fillCommon<TransmitColumn>(record, row);
    std::uint8_t flags = kTransmitFrame;
    if (compiledFlag(row, TransmitColumn::OnChange)) flags |= kSendOnChange;
    if (compiledFlag(row, TransmitColumn::OnTimer)) flags |= kSendOnTimer;
    record[off::kTransmitFlags] = flags;
    putU32(record, off::kPeriod, static_cast<std::uint32_t>(compiledInteger(row, TransmitColumn::Time)));
}

void readFile(const pugi::xml_document* file, StoredTable table, void (*fill)(CANFrameRec&, const RowAttributes&),
              CANFrames& frames)
{
    if (!file) return;
    const StoredTableDescriptor& stored = storedTable(table);
    const auto duplicate =
        readStoredRows(storedSection(*file, stored), stored, [&](std::uint32_t number, const RowAttributes& row) {
            if (!isCompiledRow(stored, row.get(stored.enableColumn))) return;
            if (frames.count == kCANFrameCapacity) {
                frames.rowsLeftOut.push_back({table, number});
                return;
            }
            fill(frames.records[frames.count], row);
            frames.sources[frames.count] = {table, number, row.element()};
            ++frames.count;
        });
    if (duplicate && !frames.duplicate) frames.duplicate = duplicate;
}

} // namespace

std::uint32_t CompiledFrame::identifier() const
{
    return getU32(record_, off::kIdentifier);
}

std::uint8_t CompiledFrame::length() const
{
    return record_[off::kLength];
}

std::uint16_t CompiledFrame::position(std::size_t n) const
{
    return getU16(record_, off::kPositions + 2 * (n - 1));
}

std::uint32_t CompiledFrame::timeOut() const
{
    return getU32(record_, off::kTimeout);
}

std::uint32_t CompiledFrame::period() const
{
    return getU32(record_, off::kPeriod);
}

bool CompiledFrame::onChange() const
{
    return (record_[off::kTransmitFlags] & kSendOnChange) != 0;
}

bool CompiledFrame::onTimer() const
{
    return (record_[off::kTransmitFlags] & kSendOnTimer) != 0;
}

// Both frame tables store the Mnemonic under the same name.
std::string_view CompiledFrame::mnemonic() const
{
    return source_.element.attribute(kReceiveFrameColumns[columnIndex(ReceiveColumn::Mnemonic)].attribute).value();
}

void clearCANFrames(CANFrames& frames)
{
    CANFrameRec empty{};
    std::fill(empty.begin() + off::kPositions, empty.end(), std::uint8_t{0xFF});
    std::fill(frames.records.begin(), frames.records.end(), empty);
    frames.count = 0;
    frames.rowsLeftOut.clear();
    frames.duplicate.reset();
}

void readCANFrames(const pugi::xml_document* receive, const pugi::xml_document* transmit, CANFrames& frames,
                   GeneralParams& params)
{
    frames.count = 0;
    readFile(receive, StoredTable::CanReceive, fillReceive, frames);
    readFile(transmit, StoredTable::CanTransmit, fillTransmit, frames);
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
