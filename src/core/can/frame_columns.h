#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/text_entries.h"
#include "core/tables/exchange_memory.h"
#include "core/tables/text_table.h"

namespace tessera {

inline constexpr std::string_view kCanType11Bits = "2.0A (11 bits)";
inline constexpr std::string_view kCanType29Bits = "2.0B (29 bits)";

// The Type column's list: the two CAN identifier formats.
const std::vector<std::string>& canTypes();

// Columns of the receive frame table and of CAN_Receive_Frames.xml; the
// column numbers are the table's (0 is the row number).
enum class ReceiveColumn : std::size_t { Number, Enable, CobId, CanType, Dim, TimeOut, Byte1, Mnemonic = Byte1 + 8 };

// What the compiler reads from each cell: the shared integer conversion with
// the fallback of its field (a missing Dim is 8 data bytes, a Byte that is
// not a number no position), the switches and the 29-bit type only as
// written, and a row whose Enable is exactly "Y" or missing.
namespace frame_reading {
using M = CompiledReading::Match;
inline constexpr CompiledReading kEnable = enableField(CompiledReading::Kind::EnableIfY);
inline constexpr CompiledReading kSwitch = flagField("Y", M::Exact);
inline constexpr CompiledReading kCobId = integerField(0, 32);
// Bit 31 of the identifier: set only by the 29-bit item, blanks aside.
inline constexpr CompiledReading kCanType = flagField(kCanType29Bits, M::Trimmed);
inline constexpr CompiledReading kDim = integerField(8, 8);
inline constexpr CompiledReading kMilliseconds = integerField(0, 32);
inline constexpr CompiledReading kPosition = integerField(0xFFFF, 16);
} // namespace frame_reading

// clang-format off
inline constexpr std::array<ColumnSpec, 15> kReceiveFrameColumns = {{
    {.attribute = nullptr, .editor = EditorKind::RowNumber, .title = Text::ReceiveNumberTitle},
    {.attribute = "Enable", .missingText = "Y", .editor = EditorKind::CheckBox, .title = Text::ReceiveEnableTitle, .hint = Text::ReceiveEnableHint, .resetText = "Y", .compiled = frame_reading::kEnable},
    {.attribute = "COBID", .editor = EditorKind::Text, .title = Text::ReceiveCobIdTitle, .hint = Text::ReceiveCobIdHint, .compiled = frame_reading::kCobId},
    {.attribute = "CAN_Type", .editor = EditorKind::ListCombo, .list = canTypes, .title = Text::ReceiveTypeTitle, .hint = Text::ReceiveTypeHint, .compiled = frame_reading::kCanType, .listRefusal = ListRefusal{Text::CanTypeNotListed}},
    {.attribute = "Dim", .editor = EditorKind::Text, .title = Text::ReceiveDimensionTitle, .hint = Text::ReceiveDimensionHint, .compiled = frame_reading::kDim},
    {.attribute = "TimeOut", .missingText = "0", .editor = EditorKind::Text, .title = Text::ReceiveTimeOutTitle, .hint = Text::ReceiveTimeOutHint, .compiled = frame_reading::kMilliseconds, .milliseconds = true},
    {.attribute = "Byte1", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 0), .hint = textAt(Text::ReceiveByte1Hint, 0), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{Text::ReceiveByte1Error, true, Text::ReceiveOrNone}},
    {.attribute = "Byte2", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 1), .hint = textAt(Text::ReceiveByte1Hint, 1), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::ReceiveByte2Error, 0), true, Text::ReceiveOrNone}},
    {.attribute = "Byte3", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 2), .hint = textAt(Text::ReceiveByte1Hint, 2), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::ReceiveByte2Error, 1), true, Text::ReceiveOrNone}},
    {.attribute = "Byte4", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 3), .hint = textAt(Text::ReceiveByte1Hint, 3), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::ReceiveByte2Error, 2), true, Text::ReceiveOrNone}},
    {.attribute = "Byte5", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 4), .hint = textAt(Text::ReceiveByte1Hint, 4), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::ReceiveByte2Error, 3), true, Text::ReceiveOrNone}},
    {.attribute = "Byte6", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 5), .hint = textAt(Text::ReceiveByte1Hint, 5), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::ReceiveByte2Error, 4), true, Text::ReceiveOrNone}},
    {.attribute = "Byte7", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 6), .hint = textAt(Text::ReceiveByte1Hint, 6), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::ReceiveByte2Error, 5), true, Text::ReceiveOrNone}},
    {.attribute = "Byte8", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::ReceiveByte1Title, 7), .hint = textAt(Text::ReceiveByte1Hint, 7), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::ReceiveByte2Error, 6), true, Text::ReceiveOrNone}},
    {.attribute = "Mnemonic", .editor = EditorKind::Text, .title = Text::ReceiveMnemonicTitle, .hint = Text::ReceiveMnemonicHint},
}};
// clang-format on
// Each column of the enum is its row of the list; Byte2 to Byte8 follow Byte1.
static_assert(columnTitled(kReceiveFrameColumns, ReceiveColumn::Number, Text::ReceiveNumberTitle));
static_assert(columnStores(kReceiveFrameColumns, ReceiveColumn::Enable, "Enable"));
static_assert(columnStores(kReceiveFrameColumns, ReceiveColumn::CobId, "COBID"));
static_assert(columnStores(kReceiveFrameColumns, ReceiveColumn::CanType, "CAN_Type"));
static_assert(columnStores(kReceiveFrameColumns, ReceiveColumn::Dim, "Dim"));
static_assert(columnStores(kReceiveFrameColumns, ReceiveColumn::TimeOut, "TimeOut"));
static_assert(columnStores(kReceiveFrameColumns, ReceiveColumn::Byte1, "Byte1"));
static_assert(columnStores(kReceiveFrameColumns, ReceiveColumn::Mnemonic, "Mnemonic"));
static_assert(columnStores(kReceiveFrameColumns, static_cast<ReceiveColumn>(columnIndex(ReceiveColumn::Byte1) + 7),
                           "Byte8"));
static_assert(kReceiveFrameColumns.size() == columnIndex(ReceiveColumn::Mnemonic) + 1);

// Columns of the transmit frame table and of CAN_Send_Frames.xml.
enum class TransmitColumn : std::size_t {
    Number,
    Enable,
    CobId,
    CanType,
    Dim,
    OnChange,
    OnTimer,
    Time,
    Byte1,
    Mnemonic = Byte1 + 8
};

// A row without Time waits "0" ms when it is sent on timer, else nothing.
std::string_view transmitTimeWhenMissing(const TextTable& table, std::size_t row);

// A missing OnChange leaves the switch clear for the compiler, while the
// window shows it ticked: the check of a stored file refuses such a row.
// clang-format off
inline constexpr std::array<ColumnSpec, 17> kTransmitFrameColumns = {{
    {.attribute = nullptr, .editor = EditorKind::RowNumber, .title = Text::TransmitNumberTitle},
    {.attribute = "Enable", .missingText = "Y", .editor = EditorKind::CheckBox, .title = Text::TransmitEnableTitle, .hint = Text::TransmitEnableHint, .resetText = "Y", .compiled = frame_reading::kEnable},
    {.attribute = "COBID", .editor = EditorKind::Text, .title = Text::TransmitCobIdTitle, .hint = Text::TransmitCobIdHint, .compiled = frame_reading::kCobId},
    {.attribute = "CAN_Type", .missingText = kCanType11Bits, .editor = EditorKind::ListCombo, .list = canTypes, .title = Text::TransmitTypeTitle, .hint = Text::TransmitTypeHint, .compiled = frame_reading::kCanType, .listRefusal = ListRefusal{Text::CanTypeNotListed}},
    {.attribute = "Dim", .editor = EditorKind::Text, .title = Text::TransmitDimensionTitle, .hint = Text::TransmitDimensionHint, .compiled = frame_reading::kDim},
    {.attribute = "OnChange", .missingText = "Y", .editor = EditorKind::CheckBox, .title = Text::TransmitOnChangeTitle, .hint = Text::TransmitOnChangeHint, .compiled = frame_reading::kSwitch},
    {.attribute = "OnTimer", .missingText = "N", .editor = EditorKind::CheckBox, .title = Text::TransmitOnTimerTitle, .hint = Text::TransmitOnTimerHint, .compiled = frame_reading::kSwitch},
    {.attribute = "Time", .editor = EditorKind::Text, .title = Text::TransmitTimeTitle, .hint = Text::TransmitTimeHint, .missingTextFor = transmitTimeWhenMissing, .compiled = frame_reading::kMilliseconds, .milliseconds = true},
    {.attribute = "Byte1", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 0), .hint = textAt(Text::TransmitByte1Hint, 0), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{Text::TransmitByte1Error, true, Text::TransmitOrNone}},
    {.attribute = "Byte2", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 1), .hint = textAt(Text::TransmitByte1Hint, 1), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::TransmitByte2Error, 0), true, Text::TransmitOrNone}},
    {.attribute = "Byte3", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 2), .hint = textAt(Text::TransmitByte1Hint, 2), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::TransmitByte2Error, 1), true, Text::TransmitOrNone}},
    {.attribute = "Byte4", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 3), .hint = textAt(Text::TransmitByte1Hint, 3), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::TransmitByte2Error, 2), true, Text::TransmitOrNone}},
    {.attribute = "Byte5", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 4), .hint = textAt(Text::TransmitByte1Hint, 4), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::TransmitByte2Error, 3), true, Text::TransmitOrNone}},
    {.attribute = "Byte6", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 5), .hint = textAt(Text::TransmitByte1Hint, 5), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::TransmitByte2Error, 4), true, Text::TransmitOrNone}},
    {.attribute = "Byte7", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 6), .hint = textAt(Text::TransmitByte1Hint, 6), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::TransmitByte2Error, 5), true, Text::TransmitOrNone}},
    {.attribute = "Byte8", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositionsOrNone, .title = textAt(Text::TransmitByte1Title, 7), .hint = textAt(Text::TransmitByte1Hint, 7), .compiled = frame_reading::kPosition, .listRefusal = ListRefusal{textAt(Text::TransmitByte2Error, 6), true, Text::TransmitOrNone}},
    {.attribute = "Mnemonic", .editor = EditorKind::Text, .title = Text::TransmitMnemonicTitle, .hint = Text::TransmitMnemonicHint},
}};
// clang-format on
// Each column of the enum is its row of the list; Byte2 to Byte8 follow Byte1.
static_assert(columnTitled(kTransmitFrameColumns, TransmitColumn::Number, Text::TransmitNumberTitle));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::Enable, "Enable"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::CobId, "COBID"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::CanType, "CAN_Type"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::Dim, "Dim"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::OnChange, "OnChange"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::OnTimer, "OnTimer"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::Time, "Time"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::Byte1, "Byte1"));
static_assert(columnStores(kTransmitFrameColumns, TransmitColumn::Mnemonic, "Mnemonic"));
static_assert(columnStores(kTransmitFrameColumns, static_cast<TransmitColumn>(columnIndex(TransmitColumn::Byte1) + 7),
                           "Byte8"));
static_assert(kTransmitFrameColumns.size() == columnIndex(TransmitColumn::Mnemonic) + 1);

template <> struct ColumnsOf<ReceiveColumn> {
    static constexpr const auto& list = kReceiveFrameColumns;
};
template <> struct ColumnsOf<TransmitColumn> {
    static constexpr const auto& list = kTransmitFrameColumns;
};

inline constexpr std::string_view kReceiveFramesRoot = "Receive_Frames";
inline constexpr std::string_view kTransmitFramesRoot = "Transmit_Frames";

} // namespace tessera
