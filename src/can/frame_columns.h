#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/exchange_memory.h"
#include "common/text_table.h"

namespace tessera {

inline constexpr std::string_view kCanType11Bits = "2.0A (11 bits)";
inline constexpr std::string_view kCanType29Bits = "2.0B (29 bits)";

// The Type column's list: the two CAN identifier formats.
const std::vector<std::string>& canTypes();

// Columns of the receive frame table and of CAN_Receive_Frames.xml; the
// column numbers are the table's (0 is the row number).
enum class ReceiveColumn : std::size_t { Number, Enable, CobId, CanType, Dim, TimeOut, Byte1, Mnemonic = Byte1 + 8 };

// Where the compiler reads these attributes with fallbacks of its own
// (image/can_frames.cpp): a missing Dim is 8 data bytes, a missing CAN_Type a
// 11-bit identifier, and a Byte cell that is not a number no position.
// clang-format off
inline constexpr std::array<ColumnSpec, 15> kReceiveFrameColumns = {{
    {nullptr, "", EditorKind::RowNumber, nullptr, Text::ReceiveNumberTitle},
    {"Enable", "Y", EditorKind::CheckBox, nullptr, Text::ReceiveEnableTitle, Text::ReceiveEnableHint, false, "Y"},
    {"COBID", "", EditorKind::Text, nullptr, Text::ReceiveCobIdTitle, Text::ReceiveCobIdHint},
    {"CAN_Type", "", EditorKind::ListCombo, canTypes, Text::ReceiveTypeTitle, Text::ReceiveTypeHint},
    {"Dim", "", EditorKind::Text, nullptr, Text::ReceiveDimensionTitle, Text::ReceiveDimensionHint},
    {"TimeOut", "0", EditorKind::Text, nullptr, Text::ReceiveTimeOutTitle, Text::ReceiveTimeOutHint},
    {"Byte1", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 0), textAt(Text::ReceiveByte1Hint, 0)},
    {"Byte2", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 1), textAt(Text::ReceiveByte1Hint, 1)},
    {"Byte3", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 2), textAt(Text::ReceiveByte1Hint, 2)},
    {"Byte4", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 3), textAt(Text::ReceiveByte1Hint, 3)},
    {"Byte5", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 4), textAt(Text::ReceiveByte1Hint, 4)},
    {"Byte6", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 5), textAt(Text::ReceiveByte1Hint, 5)},
    {"Byte7", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 6), textAt(Text::ReceiveByte1Hint, 6)},
    {"Byte8", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::ReceiveByte1Title, 7), textAt(Text::ReceiveByte1Hint, 7)},
    {"Mnemonic", "", EditorKind::Text, nullptr, Text::ReceiveMnemonicTitle, Text::ReceiveMnemonicHint},
}};
// clang-format on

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

// The compiler's own fallbacks (image/can_frames.cpp): a missing OnChange is
// not "Y" there, so such a frame is not sent on change, while the window shows
// it ticked; a missing Dim is 8; a missing Time is 0.
// clang-format off
inline constexpr std::array<ColumnSpec, 17> kTransmitFrameColumns = {{
    {nullptr, "", EditorKind::RowNumber, nullptr, Text::TransmitNumberTitle},
    {"Enable", "Y", EditorKind::CheckBox, nullptr, Text::TransmitEnableTitle, Text::TransmitEnableHint, false, "Y"},
    {"COBID", "", EditorKind::Text, nullptr, Text::TransmitCobIdTitle, Text::TransmitCobIdHint},
    {"CAN_Type", kCanType11Bits, EditorKind::ListCombo, canTypes, Text::TransmitTypeTitle, Text::TransmitTypeHint},
    {"Dim", "", EditorKind::Text, nullptr, Text::TransmitDimensionTitle, Text::TransmitDimensionHint},
    {"OnChange", "Y", EditorKind::CheckBox, nullptr, Text::TransmitOnChangeTitle, Text::TransmitOnChangeHint},
    {"OnTimer", "N", EditorKind::CheckBox, nullptr, Text::TransmitOnTimerTitle, Text::TransmitOnTimerHint},
    {"Time", "", EditorKind::Text, nullptr, Text::TransmitTimeTitle, Text::TransmitTimeHint, false, {}, transmitTimeWhenMissing},
    {"Byte1", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 0), textAt(Text::TransmitByte1Hint, 0)},
    {"Byte2", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 1), textAt(Text::TransmitByte1Hint, 1)},
    {"Byte3", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 2), textAt(Text::TransmitByte1Hint, 2)},
    {"Byte4", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 3), textAt(Text::TransmitByte1Hint, 3)},
    {"Byte5", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 4), textAt(Text::TransmitByte1Hint, 4)},
    {"Byte6", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 5), textAt(Text::TransmitByte1Hint, 5)},
    {"Byte7", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 6), textAt(Text::TransmitByte1Hint, 6)},
    {"Byte8", "", EditorKind::ListCombo, exchangeMemoryPositionsOrNone, textAt(Text::TransmitByte1Title, 7), textAt(Text::TransmitByte1Hint, 7)},
    {"Mnemonic", "", EditorKind::Text, nullptr, Text::TransmitMnemonicTitle, Text::TransmitMnemonicHint},
}};
// clang-format on

inline constexpr std::string_view kReceiveFramesRoot = "Receive_Frames";
inline constexpr std::string_view kTransmitFramesRoot = "Transmit_Frames";

} // namespace tessera
