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

// What the compiler reads from each cell: the shared integer conversion with
// the fallback of its field, switches set by "Y" trimmed and in any case, and
// every row but one whose Enable is "N". A missing attribute reads as the
// empty text.
namespace request_reading {
using M = CompiledReading::Match;
inline constexpr CompiledReading kEnable = enableField(CompiledReading::Kind::EnableUnlessN);
inline constexpr CompiledReading kSwitch = flagField("Y", M::TrimmedAnyCase);
inline constexpr CompiledReading kAddress = textField();
// A name of the list, else a number kept to the field's 16 bits.
inline constexpr CompiledReading kObjectType = textField(16);
inline constexpr CompiledReading kProperty = textField(16);
// A name of the list; no number form.
inline constexpr CompiledReading kDataType = textField();
inline constexpr CompiledReading kInstance = integerField(0, 32);
inline constexpr CompiledReading kByte = integerField(0, 8);
inline constexpr CompiledReading kWord = integerField(0, 16);
inline constexpr CompiledReading kNetwork = integerField(1, 16);
inline constexpr CompiledReading kDestination = textField();
inline constexpr CompiledReading kPollTime = integerField(1000, 32);
} // namespace request_reading

// clang-format off
inline constexpr std::array<ColumnSpec, 16> kReadRequestColumns = {{
    {.attribute = nullptr, .editor = EditorKind::RowNumber, .title = Text::ReadNumberTitle},
    {.attribute = "Enable", .missingText = "Y", .editor = EditorKind::CheckBox, .title = Text::ReadEnableTitle, .resetText = "Y", .compiled = request_reading::kEnable},
    {.attribute = "IP_Address_Slave_ID", .editor = EditorKind::Text, .title = Text::ReadIpAddressTitle, .compiled = request_reading::kAddress},
    {.attribute = "Object_Type", .editor = EditorKind::TextCombo, .list = readObjectTypes, .title = Text::ReadObjectTypeTitle, .compiled = request_reading::kObjectType},
    {.attribute = "Instance", .editor = EditorKind::Text, .title = Text::ReadInstanceTitle, .compiled = request_reading::kInstance},
    {.attribute = "Property", .editor = EditorKind::TextCombo, .list = readProperties, .title = Text::ReadPropertyTitle, .compiled = request_reading::kProperty},
    {.attribute = "NumByte", .editor = EditorKind::Text, .title = Text::ReadNumByteTitle, .compiled = request_reading::kByte},
    {.attribute = "Enable_Destination", .missingText = "N", .editor = EditorKind::CheckBox, .title = Text::ReadEnableDestinationTitle, .compiled = request_reading::kSwitch},
    {.attribute = "Destination_Network", .editor = EditorKind::Text, .title = Text::ReadDestinationNetworkTitle, .compiled = request_reading::kNetwork},
    {.attribute = "Destination_Length", .editor = EditorKind::ListCombo, .list = destinationLengths, .title = Text::ReadDestinationLengthTitle, .compiled = request_reading::kDestination, .listRefusal = ListRefusal{Text::ReadDestinationLengthNotListed}},
    {.attribute = "Destination_Address", .editor = EditorKind::Text, .title = Text::ReadDestinationAddressTitle, .compiled = request_reading::kDestination},
    {.attribute = "PollTime", .editor = EditorKind::Text, .title = Text::ReadPollTimeTitle, .compiled = request_reading::kPollTime, .milliseconds = true},
    {.attribute = "MaxError", .editor = EditorKind::Text, .title = Text::ReadMaxErrorTitle, .compiled = request_reading::kWord},
    {.attribute = "Position", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositions, .title = Text::ReadPositionTitle, .compiled = request_reading::kWord, .listRefusal = ListRefusal{Text::PositionRange, true}},
    {.attribute = "StartBit", .editor = EditorKind::ListCombo, .list = startBits, .title = Text::ReadStartBitTitle, .compiled = request_reading::kByte, .listRefusal = ListRefusal{Text::StartBitRange}},
    {.attribute = "Mnemonic", .editor = EditorKind::Text, .title = Text::ReadMnemonicTitle},
}};
// clang-format on
// Each column of the enum is its row of the list.
static_assert(columnTitled(kReadRequestColumns, ReadColumn::Number, Text::ReadNumberTitle));
static_assert(columnStores(kReadRequestColumns, ReadColumn::Enable, "Enable"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::Address, "IP_Address_Slave_ID"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::ObjectType, "Object_Type"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::Instance, "Instance"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::Property, "Property"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::NumByte, "NumByte"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::EnableDestination, "Enable_Destination"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::DestinationNetwork, "Destination_Network"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::DestinationLength, "Destination_Length"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::DestinationAddress, "Destination_Address"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::PollTime, "PollTime"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::MaxError, "MaxError"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::Position, "Position"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::StartBit, "StartBit"));
static_assert(columnStores(kReadRequestColumns, ReadColumn::Mnemonic, "Mnemonic"));
static_assert(kReadRequestColumns.size() == columnIndex(ReadColumn::Mnemonic) + 1);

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

// The compiler reads the write rows as the read rows; a write row polls only
// when its OnTimer switch is set.
// clang-format off
inline constexpr std::array<ColumnSpec, 20> kWriteRequestColumns = {{
    {.attribute = nullptr, .editor = EditorKind::RowNumber, .title = Text::WriteNumberTitle},
    {.attribute = "Enable", .missingText = "Y", .editor = EditorKind::CheckBox, .title = Text::WriteEnableTitle, .resetText = "Y", .compiled = request_reading::kEnable},
    {.attribute = "IP_Address_Slave_ID", .editor = EditorKind::Text, .title = Text::WriteIpAddressTitle, .compiled = request_reading::kAddress},
    {.attribute = "Object_Type", .editor = EditorKind::TextCombo, .list = writeObjectTypes, .title = Text::WriteObjectTypeTitle, .compiled = request_reading::kObjectType},
    {.attribute = "Data_Type", .editor = EditorKind::ListCombo, .list = dataTypes, .title = Text::WriteDataTypeTitle, .compiled = request_reading::kDataType, .listRefusal = ListRefusal{Text::WriteDataTypeError}},
    {.attribute = "Instance", .editor = EditorKind::Text, .title = Text::WriteInstanceTitle, .compiled = request_reading::kInstance},
    {.attribute = "Property", .editor = EditorKind::TextCombo, .list = writeProperties, .title = Text::WritePropertyTitle, .compiled = request_reading::kProperty},
    {.attribute = "Priority", .editor = EditorKind::Text, .title = Text::WritePriorityTitle, .compiled = request_reading::kByte},
    {.attribute = "NumByte", .editor = EditorKind::Text, .title = Text::WriteNumByteTitle, .compiled = request_reading::kByte},
    {.attribute = "Enable_Destination", .missingText = "N", .editor = EditorKind::CheckBox, .title = Text::WriteEnableDestinationTitle, .compiled = request_reading::kSwitch},
    {.attribute = "Destination_Network", .editor = EditorKind::Text, .title = Text::WriteDestinationNetworkTitle, .compiled = request_reading::kNetwork},
    {.attribute = "Destination_Length", .editor = EditorKind::ListCombo, .list = destinationLengths, .title = Text::WriteDestinationLengthTitle, .compiled = request_reading::kDestination, .listRefusal = ListRefusal{Text::WriteDestinationLengthNotListed}},
    {.attribute = "Destination_Address", .editor = EditorKind::Text, .title = Text::WriteDestinationAddressTitle, .compiled = request_reading::kDestination},
    {.attribute = "OnChange", .missingText = "N", .editor = EditorKind::CheckBox, .title = Text::WriteOnChangeTitle, .compiled = request_reading::kSwitch},
    {.attribute = "OnTimer", .missingText = "N", .editor = EditorKind::CheckBox, .title = Text::WriteOnTimerTitle, .compiled = request_reading::kSwitch},
    {.attribute = "PollTime", .editor = EditorKind::Text, .title = Text::WritePollTimeTitle, .compiled = request_reading::kPollTime, .milliseconds = true},
    {.attribute = "MaxError", .editor = EditorKind::Text, .title = Text::WriteMaxErrorTitle, .compiled = request_reading::kWord},
    {.attribute = "Position", .editor = EditorKind::ListCombo, .list = exchangeMemoryPositions, .title = Text::WritePositionTitle, .compiled = request_reading::kWord, .listRefusal = ListRefusal{Text::PositionRange, true}},
    {.attribute = "StartBit", .editor = EditorKind::ListCombo, .list = startBits, .title = Text::WriteStartBitTitle, .compiled = request_reading::kByte, .listRefusal = ListRefusal{Text::StartBitRange}},
    {.attribute = "Mnemonic", .editor = EditorKind::Text, .title = Text::WriteMnemonicTitle},
}};
// clang-format on
// Each column of the enum is its row of the list.
static_assert(columnTitled(kWriteRequestColumns, WriteColumn::Number, Text::WriteNumberTitle));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::Enable, "Enable"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::Address, "IP_Address_Slave_ID"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::ObjectType, "Object_Type"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::DataType, "Data_Type"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::Instance, "Instance"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::Property, "Property"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::Priority, "Priority"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::NumByte, "NumByte"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::EnableDestination, "Enable_Destination"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::DestinationNetwork, "Destination_Network"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::DestinationLength, "Destination_Length"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::DestinationAddress, "Destination_Address"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::OnChange, "OnChange"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::OnTimer, "OnTimer"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::PollTime, "PollTime"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::MaxError, "MaxError"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::Position, "Position"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::StartBit, "StartBit"));
static_assert(columnStores(kWriteRequestColumns, WriteColumn::Mnemonic, "Mnemonic"));
static_assert(kWriteRequestColumns.size() == columnIndex(WriteColumn::Mnemonic) + 1);

template <> struct ColumnsOf<ReadColumn> {
    static constexpr const auto& list = kReadRequestColumns;
};
template <> struct ColumnsOf<WriteColumn> {
    static constexpr const auto& list = kWriteRequestColumns;
};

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
