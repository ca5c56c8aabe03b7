#include "core/can/frame_check.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "core/base/int_conversion.h"
#include "core/base/text.h"
#include "core/can/frame_columns.h"
#include "core/language/text_entries.h"
#include "core/tables/exchange_memory.h"
#include "core/tables/row_check.h"

namespace tessera {
namespace {

constexpr std::int32_t kMaxCobId11Bits = 0x7FF;
constexpr std::int32_t kMaxCobId29Bits = 0x1FFFFFFF;
constexpr std::int32_t kMaxMilliseconds = 100000000;
constexpr std::int32_t kMaxDataBytes = 8;
constexpr auto kLastPosition = static_cast<std::int32_t>(kExchangeMemorySize - 1);

// Where a frame table keeps what the check reads, and the entries of its
// messages. Both tables name their columns alike (ReceiveColumn::Dim,
// TransmitColumn::Dim) and their entries too (Text::ReceiveDimensionError,
// Text::TransmitDimensionError): one list below makes the check of each.
struct FrameCheck {
    std::size_t cobId;
    std::size_t canType;
    std::size_t dim;
    std::size_t byte1;
    std::size_t time;
    // The transmit table checks Time only for a frame sent on timer.
    std::optional<std::size_t> timeOnlyWhenSet;
    Text cobId11Bits;
    Text cobId29Bits;
    Text dimension;
    Text timeError;
    Text byte1Error;
    Text orNone;
    Text byte2Error;
};

template <typename Column> constexpr FrameCheck frameCheck()
{
    constexpr bool receives = std::is_same_v<Column, ReceiveColumn>;
    // The receive table's entry, or the transmit table's.
    const auto entry = [](Text receive, Text transmit) { return receives ? receive : transmit; };
    FrameCheck check{
        .cobId = columnIndex(Column::CobId),
        .canType = columnIndex(Column::CanType),
        .dim = columnIndex(Column::Dim),
        .byte1 = columnIndex(Column::Byte1),
        .time = 0,
        .timeOnlyWhenSet = std::nullopt,
        .cobId11Bits = entry(Text::ReceiveCobId11BitsError, Text::TransmitCobId11BitsError),
        .cobId29Bits = entry(Text::ReceiveCobId29BitsError, Text::TransmitCobId29BitsError),
        .dimension = entry(Text::ReceiveDimensionError, Text::TransmitDimensionError),
        .timeError = entry(Text::ReceiveTimeOutError, Text::TransmitTimeError),
        .byte1Error = entry(Text::ReceiveByte1Error, Text::TransmitByte1Error),
        .orNone = entry(Text::ReceiveOrNone, Text::TransmitOrNone),
        .byte2Error = entry(Text::ReceiveByte2Error, Text::TransmitByte2Error),
    };
    // A received frame has a time-out; a transmitted one is sent every Time ms when on timer.
    if constexpr (receives) {
        check.time = columnIndex(Column::TimeOut);
    } else {
        check.time = columnIndex(Column::Time);
        check.timeOnlyWhenSet = columnIndex(Column::OnTimer);
    }
    return check;
}

const FrameCheck kReceiveCheck = frameCheck<ReceiveColumn>();
const FrameCheck kTransmitCheck = frameCheck<TransmitColumn>();

bool isSet(const std::string& cell)
{
    return upperCase(trimView(cell)) == "Y";
}

// A text that is not a number reads -1 and so fails every range.
bool within(const std::string& cell, std::int32_t low, std::int32_t high)
{
    const std::int32_t value = strToIntDef(cell, -1);
    return value >= low && value <= high;
}

// The checks of the frame tables as the converter's configurator made them,
// in their order.
std::optional<Refusal> checkListedRules(const FrameCheck& c, const TextTable& table, std::size_t row)
{
    if (trimView(table.cell(row, c.canType)) == kCanType11Bits) {
        if (!within(table.cell(row, c.cobId), 0, kMaxCobId11Bits)) return Refusal{c.cobId, {c.cobId11Bits}};
    } else if (!within(table.cell(row, c.cobId), 0, kMaxCobId29Bits)) {
        return Refusal{c.cobId, {c.cobId29Bits}};
    }
    if (!within(table.cell(row, c.dim), 1, kMaxDataBytes)) return Refusal{c.dim, {c.dimension}};
    const bool timeChecked = !c.timeOnlyWhenSet || isSet(table.cell(row, *c.timeOnlyWhenSet));
    if (timeChecked && !within(table.cell(row, c.time), 0, kMaxMilliseconds)) return Refusal{c.time, {c.timeError}};

    const std::int32_t dimension = strToIntDef(table.cell(row, c.dim), -1);
    for (std::int32_t n = 1; n <= dimension; ++n) {
        const std::size_t column = c.byte1 + static_cast<std::size_t>(n - 1);
        const std::string& cell = table.cell(row, column);
        const std::string_view trimmed = trimView(cell);
        if (trimmed.empty() || trimmed == "None") continue;
        // The compiler reads the cell untrimmed, so a blank around a number is refused here too.
        if (within(cell, 0, kLastPosition)) continue;
        const Text entry = n == 1 ? c.byte1Error : textAt(c.byte2Error, n - 2);
        return Refusal{column, {entry, std::to_string(kLastPosition), c.orNone}};
    }
    return std::nullopt;
}

// Where the compiler would read a cell otherwise than the window shows it:
// the switches, and a Type of neither item, which the check takes as a
// 29-bit frame and the compiler as an 11-bit one; at or below 2047 the two agree.
std::optional<Refusal> checkCompiledReading(const FrameCheck& c, const StoredTableDescriptor& stored,
                                            const TextTable& table, std::size_t row)
{
    if (auto refusal = refusedSwitch(stored, table, row)) return refusal;
    const std::string_view type = trimView(table.cell(row, c.canType));
    if (type != kCanType11Bits && type != kCanType29Bits &&
        strToIntDef(table.cell(row, c.cobId), -1) > kMaxCobId11Bits) {
        return Refusal{c.canType, {Text::CanTypeNotListed}};
    }
    return std::nullopt;
}

} // namespace

std::optional<CheckFailure> checkFrameRows(StoredTable kind, const TextTable& table,
                                           std::span<const std::size_t> checked, std::span<const std::uint32_t> missing)
{
    const FrameCheck& check = kind == StoredTable::CanReceive ? kReceiveCheck : kTransmitCheck;
    const StoredTableDescriptor& stored = frameTableDescriptor(kind);
    return checkRows(stored, table, checked, missing, [&](std::size_t row) {
        if (auto refusal = checkListedRules(check, table, row)) return refusal;
        return checkCompiledReading(check, stored, table, row);
    });
}

std::optional<CheckFailure> checkFrameRow(StoredTable kind, const TextTable& table, std::size_t row)
{
    if (!isWindowRow(frameTableDescriptor(kind), table, 0, row)) return std::nullopt;
    const std::size_t checked[] = {row};
    return checkFrameRows(kind, table, checked);
}

std::optional<CheckFailure> checkFrameTable(StoredTable kind, const TextTable& table)
{
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        if (auto failure = checkFrameRow(kind, table, row)) return failure;
    }
    return std::nullopt;
}

} // namespace tessera
