#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/exchange_memory.h"
#include "common/text_table.h"

namespace tessera {

// The lists of the BACnet request columns, item texts as shown.
const std::vector<std::string>& readObjectTypes();
const std::vector<std::string>& writeObjectTypes();
const std::vector<std::string>& readProperties();
const std::vector<std::string>& writeProperties();
const std::vector<std::string>& dataTypes();
const std::vector<std::string>& destinationLengths();
const std::vector<std::string>& startBits();

// Columns of the read table and of the BACnet_Read rows. The address column
// is titled "IP Address" or "Slave ID" by the BACnet type, and hidden for any
// other type (its alternative title is the next entry).
enum class ReadColumn : std::size_t {
    Number,
    Enable,
    Address,
    ObjectType,
    Instance,
    Property,
    NumByte,
    EnableDestination,
    DestinationNetwork,
    DestinationLength,
    DestinationAddress,
    PollTime,
    MaxError,
    Position,
    StartBit,
    Mnemonic
};

// Where the compiler reads these attributes with fallbacks of its own
// (image/bacnet_requests.cpp): a missing PollTime polls every 1000 ms, a
// missing Destination_Network is 1, a missing Destination_Length 1, and an
// Enable other than "N" (trimmed, any case) compiles the row.
// clang-format off
inline constexpr std::array<ColumnSpec, 16> kReadRequestColumns = {{
    {nullptr, "", EditorKind::RowNumber, nullptr, Text::ReadNumberTitle},
    {"Enable", "Y", EditorKind::CheckBox, nullptr, Text::ReadEnableTitle, std::nullopt, false, "Y"},
    {"IP_Address_Slave_ID", "", EditorKind::Text, nullptr, Text::ReadIpAddressTitle},
    {"Object_Type", "", EditorKind::TextCombo, readObjectTypes, Text::ReadObjectTypeTitle},
    {"Instance", "", EditorKind::Text, nullptr, Text::ReadInstanceTitle},
    {"Property", "", EditorKind::TextCombo, readProperties, Text::ReadPropertyTitle},
    {"NumByte", "", EditorKind::Text, nullptr, Text::ReadNumByteTitle},
    {"Enable_Destination", "N", EditorKind::CheckBox, nullptr, Text::ReadEnableDestinationTitle},
    {"Destination_Network", "", EditorKind::Text, nullptr, Text::ReadDestinationNetworkTitle},
    {"Destination_Length", "", EditorKind::ListCombo, destinationLengths, Text::ReadDestinationLengthTitle},
    {"Destination_Address", "", EditorKind::Text, nullptr, Text::ReadDestinationAddressTitle},
    {"PollTime", "", EditorKind::Text, nullptr, Text::ReadPollTimeTitle},
    {"MaxError", "", EditorKind::Text, nullptr, Text::ReadMaxErrorTitle},
    {"Position", "", EditorKind::ListCombo, exchangeMemoryPositions, Text::ReadPositionTitle},
    {"StartBit", "", EditorKind::ListCombo, startBits, Text::ReadStartBitTitle},
    {"Mnemonic", "", EditorKind::Text, nullptr, Text::ReadMnemonicTitle},
}};
// clang-format on

// Columns of the write table and of the BACnet_Write rows.
enum class WriteColumn : std::size_t {
    Number,
    Enable,
    Address,
    ObjectType,
    DataType,
    Instance,
    Property,
    Priority,
    NumByte,
    EnableDestination,
    DestinationNetwork,
    DestinationLength,
    DestinationAddress,
    OnChange,
    OnTimer,
    PollTime,
    MaxError,
    Position,
    StartBit,
    Mnemonic
};

// The compiler's own fallbacks as for the read rows; a write row polls only
// when OnTimer is "Y" (trimmed, any case), the window's check asks for "Y".
// clang-format off
inline constexpr std::array<ColumnSpec, 20> kWriteRequestColumns = {{
    {nullptr, "", EditorKind::RowNumber, nullptr, Text::WriteNumberTitle},
    {"Enable", "Y", EditorKind::CheckBox, nullptr, Text::WriteEnableTitle, std::nullopt, false, "Y"},
    {"IP_Address_Slave_ID", "", EditorKind::Text, nullptr, Text::WriteIpAddressTitle},
    {"Object_Type", "", EditorKind::TextCombo, writeObjectTypes, Text::WriteObjectTypeTitle},
    {"Data_Type", "", EditorKind::ListCombo, dataTypes, Text::WriteDataTypeTitle},
    {"Instance", "", EditorKind::Text, nullptr, Text::WriteInstanceTitle},
    {"Property", "", EditorKind::TextCombo, writeProperties, Text::WritePropertyTitle},
    {"Priority", "", EditorKind::Text, nullptr, Text::WritePriorityTitle},
    {"NumByte", "", EditorKind::Text, nullptr, Text::WriteNumByteTitle},
    {"Enable_Destination", "N", EditorKind::CheckBox, nullptr, Text::WriteEnableDestinationTitle},
    {"Destination_Network", "", EditorKind::Text, nullptr, Text::WriteDestinationNetworkTitle},
    {"Destination_Length", "", EditorKind::ListCombo, destinationLengths, Text::WriteDestinationLengthTitle},
    {"Destination_Address", "", EditorKind::Text, nullptr, Text::WriteDestinationAddressTitle},
    {"OnChange", "N", EditorKind::CheckBox, nullptr, Text::WriteOnChangeTitle},
    {"OnTimer", "N", EditorKind::CheckBox, nullptr, Text::WriteOnTimerTitle},
    {"PollTime", "", EditorKind::Text, nullptr, Text::WritePollTimeTitle},
    {"MaxError", "", EditorKind::Text, nullptr, Text::WriteMaxErrorTitle},
    {"Position", "", EditorKind::ListCombo, exchangeMemoryPositions, Text::WritePositionTitle},
    {"StartBit", "", EditorKind::ListCombo, startBits, Text::WriteStartBitTitle},
    {"Mnemonic", "", EditorKind::Text, nullptr, Text::WriteMnemonicTitle},
}};
// clang-format on

inline constexpr std::string_view kBacnetAccessRoot = "BACnet_Master_Access";
inline constexpr std::string_view kBacnetReadSection = "BACnet_Read";
inline constexpr std::string_view kBacnetWriteSection = "BACnet_Write";

// The key cell of a request row: the address for BACnet/IP (0) and MS/TP (1),
// the object type for any other BACnet type.
constexpr std::size_t requestKeyColumn(int bacnetType)
{
    static_assert(static_cast<std::size_t>(ReadColumn::Address) == static_cast<std::size_t>(WriteColumn::Address));
    static_assert(static_cast<std::size_t>(ReadColumn::ObjectType) ==
                  static_cast<std::size_t>(WriteColumn::ObjectType));
    return static_cast<std::size_t>(bacnetType == 0 || bacnetType == 1 ? ReadColumn::Address : ReadColumn::ObjectType);
}

} // namespace tessera
