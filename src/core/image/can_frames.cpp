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
template <typename Column> void fillCommon(CANFrameRec& record, CompiledFrame& compiled, const RowAttributes& row)
{
    const std::span<std::uint8_t> r(record);
    std::uint32_t identifier = static_cast<std::uint32_t>(compiledInteger(row, Column::CobId));
    if (compiledFlag(row, Column::CanType)) identifier |= kExtendedIdentifier;
    putU32(r, off::kIdentifier, identifier);
    const auto length = static_cast<std::uint8_t>(compiledInteger(row, Column::Dim));
    r[off::kLength] = length;
    compiled.identifier = identifier;
    compiled.length = length;
    compiled.mnemonic = row.text(Column::Mnemonic);

    for (std::size_t n = 1; n <= kFrameDataBytes; ++n) {
        // "None" and an empty cell are not numbers and so mean no position.
        const auto byteColumn = static_cast<Column>(static_cast<std::size_t>(Column::Byte1) + n - 1);
        auto position = static_cast<std::uint16_t>(compiledInteger(row, byteColumn));
        if (length < n) position = kNoPosition;
        putU16(r, off::kPositions + 2 * (n - 1), position);
        compiled.positions[n - 1] = position;
    }
}

void fillReceive(CANFrameRec& record, CompiledFrame& compiled, const RowAttributes& row)
{
    fillCommon<ReceiveColumn>(record, compiled, row);
    compiled.timeOut = static_cast<std::uint32_t>(compiledInteger(row, ReceiveColumn::TimeOut));
    putU32(record, off::kTimeout, compiled.timeOut);
}

void fillTransmit(CANFrameRec& record, CompiledFrame& compiled, const RowAttributes& row)
{
    fillCommon<TransmitColumn>(record, compiled, row);
    std::uint8_t flags = kTransmitFrame;
    compiled.onChange = compiledFlag(row, TransmitColumn::OnChange);
    compiled.onTimer = compiledFlag(row, TransmitColumn::OnTimer);
    if (compiled.onChange) flags |= kSendOnChange;
    if (compiled.onTimer) flags |= kSendOnTimer;
    record[off::kTransmitFlags] = flags;
    compiled.period = static_cast<std::uint32_t>(compiledInteger(row, TransmitColumn::Time));
    putU32(record, off::kPeriod, compiled.period);
}

void readFile(const pugi::xml_document* file, StoredTable table,
              void (*fill)(CANFrameRec&, CompiledFrame&, const RowAttributes&), CANFrames& frames)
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
            CompiledFrame& compiled = frames.compiled[frames.count];
            compiled.table = table;
            compiled.row = number;
            fill(frames.records[frames.count], compiled, row);
            ++frames.count;
        });
    if (duplicate && !frames.duplicate) frames.duplicate = duplicate;
}

} // namespace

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
