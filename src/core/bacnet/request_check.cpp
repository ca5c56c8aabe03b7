#include "core/bacnet/request_check.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/bacnet/request_columns.h"
#include "core/base/int_conversion.h"
#include "core/base/ip_parsers.h"
#include "core/base/text.h"
#include "core/language/text_entries.h"
#include "core/tables/exchange_memory.h"
#include "core/tables/row_check.h"

namespace tessera {
namespace {

constexpr std::int32_t kFirstProprietaryObjectType = 128;
constexpr std::int32_t kLastProprietaryObjectType = 1023;
constexpr std::int32_t kFirstProprietaryProperty = 512;
constexpr std::int32_t kLastProprietaryProperty = 4184303;
// BACnet object instances have 22 bits.
constexpr std::int32_t kMaxInstance = 4194303;
constexpr std::int32_t kMaxSlaveId = 254;
constexpr std::int32_t kMaxReadNumByte = 255;
constexpr std::int32_t kMaxPriority = 16;
constexpr std::int32_t kMaxPollTime = 100000000;
constexpr std::int32_t kMaxMaxError = 65535;
constexpr std::int32_t kMaxNetwork = 65535;
constexpr std::int32_t kMaxByte = 255;
constexpr std::int32_t kMaxWord = 65535;
constexpr int kMaxListedBytes = 8;
constexpr std::int32_t kMaxStartBit = 7;

using O = ObjectType;
using P = Property;

bool isProprietary(ObjectType objectType)
{
    return static_cast<std::int32_t>(objectType) >= kFirstProprietaryObjectType;
}

bool isOneOf(ObjectType objectType, std::initializer_list<ObjectType> types)
{
    for (ObjectType type : types) {
        if (type == objectType) return true;
    }
    return false;
}

// Where the read table may ask for a listed property. A proprietary object
// type is none of the listed types, so it takes the properties of every type.
bool readPropertySuits(Property property, ObjectType objectType)
{
    switch (property) {
    case P::Units:
        return !isOneOf(objectType, {O::MultiStateInput, O::MultiStateOutput, O::MultiStateValue, O::BinaryInput,
                                     O::BinaryOutput, O::BinaryValue});
    case P::Scale:
    case P::PreScale:
        return objectType == O::Accumulator;
    case P::Polarity:
        return isOneOf(objectType, {O::BinaryInput, O::BinaryOutput, O::BinaryValue});
    case P::NumberOfStates:
        return isOneOf(objectType, {O::MultiStateInput, O::MultiStateOutput, O::MultiStateValue});
    default:
        return true;
    }
}

// What a Present Value write sends for each object type of the write list.
std::optional<DataType> presentValueType(ObjectType objectType)
{
    switch (objectType) {
    case O::MultiStateOutput:
    case O::MultiStateValue:
    case O::PositiveIntegerValue:
        return DataType::UnsignedInt;
    case O::IntegerValue:
        return DataType::SignedInt;
    case O::AnalogOutput:
    case O::AnalogValue:
        return DataType::Real;
    case O::LargeAnalogValue:
        return DataType::Double;
    case O::BinaryOutput:
    case O::BinaryValue:
        return DataType::Enumerated;
    default:
        return std::nullopt;
    }
}

struct ByteLimit {
    DataType dataType;
    std::int32_t maximum;
};

const ByteLimit kByteLimits[] = {
    {DataType::Null, 0},          {DataType::Boolean, 1},
    {DataType::UnsignedInt, 4},   {DataType::SignedInt, 4},
    {DataType::Real, 4},          {DataType::Double, 8},
    {DataType::OctetString, 255}, {DataType::CharacterString, 255},
    {DataType::BitString, 120},   {DataType::Enumerated, 4},
    {DataType::Date, 4},          {DataType::Time, 4},
    {DataType::ObjectId, 4},
};

std::string_view dataTypeText(DataType dataType)
{
    return codeName(dataTypeNames(), static_cast<std::int32_t>(dataType)).value_or("");
}

// Where one table keeps what its check reads, and the entries of its messages.
// Both tables name their columns alike (ReadColumn::Instance,
// WriteColumn::Instance) and their entries too (Text::ReadInstanceError,
// Text::WriteInstanceError): one list below makes the check of each.
struct DestinationCheck {
    std::size_t network;
    std::size_t length;
    std::size_t address;
    Text networkError;
    Text lengthError;
    Text byteError;
    Text wordError;
    Text ipPortError;
    Text emptyError;
    Text listedByteError;
    Text tooManyError;
    Text lengthNotListedError;
    Text tooFewError;
};

// What only the write table has: a data type, a priority, and polling only
// on timer.
struct WrittenValueCheck {
    std::size_t dataType;
    std::size_t priority;
    std::size_t onTimer;
    Text dataTypeError;
    Text expectedDataTypeError;
    Text priorityError;
};

struct RequestCheck {
    StoredTable table;
    std::size_t address;
    std::size_t objectType;
    std::size_t instance;
    std::size_t property;
    std::size_t numByte;
    std::size_t enableDestination;
    std::size_t pollTime;
    std::size_t maxError;
    std::size_t position;
    std::size_t startBit;
    DestinationCheck destination;
    Text ipAddressError;
    Text slaveIdError;
    Text objectTypeError;
    Text instanceError;
    Text propertyError;
    Text numByteError;
    Text pollTimeError;
    Text maxErrorError;
    std::optional<WrittenValueCheck> written;
};

template <typename Column> constexpr RequestCheck requestCheck()
{
    constexpr bool reads = std::is_same_v<Column, ReadColumn>;
    // The read table's entry, or the write table's.
    const auto entry = [](Text read, Text write) { return reads ? read : write; };
    RequestCheck check{
        .table = reads ? StoredTable::BacnetRead : StoredTable::BacnetWrite,
        .address = columnIndex(Column::Address),
        .objectType = columnIndex(Column::ObjectType),
        .instance = columnIndex(Column::Instance),
        .property = columnIndex(Column::Property),
        .numByte = columnIndex(Column::NumByte),
        .enableDestination = columnIndex(Column::EnableDestination),
        .pollTime = columnIndex(Column::PollTime),
        .maxError = columnIndex(Column::MaxError),
        .position = columnIndex(Column::Position),
        .startBit = columnIndex(Column::StartBit),
        .destination =
            {
                .network = columnIndex(Column::DestinationNetwork),
                .length = columnIndex(Column::DestinationLength),
                .address = columnIndex(Column::DestinationAddress),
                .networkError = entry(Text::ReadDestinationNetworkError, Text::WriteDestinationNetworkError),
                .lengthError = entry(Text::ReadDestinationLengthError, Text::WriteDestinationLengthError),
                .byteError = entry(Text::ReadDestinationByteError, Text::WriteDestinationByteError),
                .wordError = entry(Text::ReadDestinationWordError, Text::WriteDestinationWordError),
                .ipPortError = entry(Text::ReadDestinationIpPortError, Text::WriteDestinationIpPortError),
                .emptyError = entry(Text::ReadDestinationAddressEmpty, Text::WriteDestinationAddressEmpty),
                .listedByteError = entry(Text::ReadDestinationListedByteError, Text::WriteDestinationListedByteError),
                .tooManyError = entry(Text::ReadDestinationTooManyBytes, Text::WriteDestinationTooManyBytes),
                .lengthNotListedError =
                    entry(Text::ReadDestinationLengthNotListed, Text::WriteDestinationLengthNotListed),
                .tooFewError = entry(Text::ReadDestinationTooFewBytes, Text::WriteDestinationTooFewBytes),
            },
        .ipAddressError = entry(Text::ReadIpAddressError, Text::WriteIpAddressError),
        .slaveIdError = entry(Text::ReadSlaveIdError, Text::WriteSlaveIdError),
        .objectTypeError = entry(Text::ReadObjectTypeError, Text::WriteObjectTypeError),
        .instanceError = entry(Text::ReadInstanceError, Text::WriteInstanceError),
        .propertyError = entry(Text::ReadPropertyError, Text::WritePropertyError),
        .numByteError = entry(Text::ReadNumByteError, Text::WriteNumByteError),
        .pollTimeError = entry(Text::ReadPollTimeError, Text::WritePollTimeError),
        .maxErrorError = entry(Text::ReadMaxErrorError, Text::WriteMaxErrorError),
        .written = std::nullopt,
    };
    if constexpr (!reads) {
        check.written = WrittenValueCheck{
            .dataType = columnIndex(Column::DataType),
            .priority = columnIndex(Column::Priority),
            .onTimer = columnIndex(Column::OnTimer),
            .dataTypeError = Text::WriteDataTypeError,
            .expectedDataTypeError = Text::WriteExpectedDataType,
            .priorityError = Text::WritePriorityError,
        };
    }
    return check;
}

const RequestCheck kReadCheck = requestCheck<ReadColumn>();
const RequestCheck kWriteCheck = requestCheck<WriteColumn>();

// A text that is not a number reads -1 and so fails every range.
bool within(std::string_view cell, std::int32_t low, std::int32_t high)
{
    const std::int32_t value = strToIntDef(cell, -1);
    return value >= low && value <= high;
}

bool isIpAddress(std::string_view text)
{
    std::array<std::uint8_t, 4> bytes{};
    return parseIp(trimView(text), bytes);
}

std::optional<Refusal> checkDestination(const DestinationCheck& d, const TextTable& rows, std::size_t row)
{
    if (!within(rows.cell(row, d.network), 1, kMaxNetwork)) return Refusal{d.network, {d.networkError}};
    const std::string& length = rows.cell(row, d.length);
    const std::string& address = rows.cell(row, d.address);
    if (const auto count = tryStrToInt(length)) {
        switch (*count) {
        case 1:
            if (!within(address, 0, kMaxByte)) return Refusal{d.address, {d.byteError}};
            return std::nullopt;
        case 2:
            if (!within(address, 1, kMaxWord)) return Refusal{d.address, {d.wordError}};
            return std::nullopt;
        case 6:
            if (!parseIpPort(trimView(address))) return Refusal{d.address, {d.ipPortError}};
            return std::nullopt;
        default:
            return Refusal{d.length, {d.lengthError}};
        }
    }
    // The byte-list form: "M" and the number of bytes, 1 to 8.
    const std::string listed = upperCase(trimView(length));
    if (listed.size() != 2 || listed[0] != 'M' || listed[1] < '1' || listed[1] > '0' + kMaxListedBytes) {
        return Refusal{d.length, {d.lengthNotListedError}};
    }
    const auto fault = checkDestAdd(address, listed[1] - '0');
    if (!fault) return std::nullopt;
    switch (*fault) {
    case DestinationAddressFault::Empty:
        return Refusal{d.address, {d.emptyError}};
    case DestinationAddressFault::ByteOutOfRange:
        return Refusal{d.address, {d.listedByteError}};
    case DestinationAddressFault::TooManyBytes:
        return Refusal{d.address, {d.tooManyError}};
    case DestinationAddressFault::TooFewBytes:
        break;
    }
    return Refusal{d.address, {d.tooFewError}};
}

// The checks of the request tables as the converter's configurator made
// them, in their order.
std::optional<Refusal> checkListedRules(const RequestCheck& c, int bacnetType, const TextTable& rows, std::size_t row)
{
    const auto cell = [&](std::size_t column) -> const std::string& { return rows.cell(row, column); };

    if (bacnetType == 0 && !isIpAddress(cell(c.address))) return Refusal{c.address, {c.ipAddressError}};
    if (bacnetType == 1 && !within(cell(c.address), 0, kMaxSlaveId)) return Refusal{c.address, {c.slaveIdError}};

    const auto objectType = checkObjectType(cell(c.objectType), c.table);
    if (!objectType) return Refusal{c.objectType, {c.objectTypeError}};
    if (!within(cell(c.instance), 0, kMaxInstance)) return Refusal{c.instance, {c.instanceError}};
    const auto property = checkProperty(cell(c.property), c.table, *objectType);
    if (!property) return Refusal{c.property, {c.propertyError}};

    std::int32_t maxNumByte = kMaxReadNumByte;
    if (const auto& w = c.written) {
        const std::string& dataType = cell(w->dataType);
        if (!checkDataType(dataType, *objectType, *property)) {
            if (const auto expected = aspectedDataTypeValue(*objectType, *property)) {
                return Refusal{w->dataType, {w->expectedDataTypeError, std::string(*expected)}};
            }
            return Refusal{w->dataType, {w->dataTypeError}};
        }
        if (!within(cell(w->priority), 0, kMaxPriority)) return Refusal{w->priority, {w->priorityError}};
        maxNumByte = checkNumByteMax(dataType);
        if (!within(cell(c.numByte), 0, maxNumByte)) {
            return Refusal{c.numByte, {c.numByteError, std::to_string(maxNumByte)}};
        }
    } else if (!within(cell(c.numByte), 0, maxNumByte)) {
        return Refusal{c.numByte, {c.numByteError}};
    }

    if (upperCase(trimView(cell(c.enableDestination))) == "Y") {
        if (auto refusal = checkDestination(c.destination, rows, row)) return refusal;
    }
    const bool polled = !c.written || upperCase(cell(c.written->onTimer)) == "Y";
    if (polled && !within(cell(c.pollTime), 0, kMaxPollTime)) return Refusal{c.pollTime, {c.pollTimeError}};
    if (!within(cell(c.maxError), 0, kMaxMaxError)) return Refusal{c.maxError, {c.maxErrorError}};
    return std::nullopt;
}

// Where the compiler would read a cell otherwise than the window shows it or
// its text says: the switches, the value's bytes in the exchange memory, a
// property number wider than its 16-bit field, a data type of no list.
std::optional<Refusal> checkCompiledReading(const RequestCheck& c, const TextTable& rows, std::size_t row)
{
    const StoredTableDescriptor& table = requestTableDescriptor(c.table);
    if (auto refusal = refusedSwitch(table, rows, row)) return refusal;
    const auto cell = [&](std::size_t column) -> const std::string& { return rows.cell(row, column); };

    // NByte has passed its check: 0 to 255. A value of at most one byte takes one byte.
    const std::int32_t bytes = std::max<std::int32_t>(strToIntDef(cell(c.numByte), 0), 1);
    const std::int32_t lastStart = static_cast<std::int32_t>(kExchangeMemorySize) - bytes;
    if (!within(cell(c.position), 0, lastStart)) {
        std::vector<MessagePart> tail{Text::PositionRange, std::to_string(lastStart)};
        if (bytes > 1) tail.insert(tail.end(), {Text::PositionForNByte, std::to_string(bytes)});
        return Refusal{c.position, std::move(tail)};
    }
    // An empty Start Bit is bit 0.
    if (!trimView(cell(c.startBit)).empty() && !within(cell(c.startBit), 0, kMaxStartBit)) {
        return Refusal{c.startBit, {Text::StartBitRange}};
    }
    // Names have passed their check; a number is kept to the field's width.
    const CompiledReading& property = table.columns[c.property].compiled;
    if (!namedCode(propertyNames(), cell(c.property)) &&
        strToIntDef(trimView(cell(c.property)), 0) >= (std::int32_t{1} << property.bits)) {
        return Refusal{c.property, {Text::PropertyNumberTooWide}};
    }
    if (const auto& w = c.written;
        w && !trimView(cell(w->dataType)).empty() && !namedCode(dataTypeNames(), cell(w->dataType))) {
        return Refusal{w->dataType, {w->dataTypeError}};
    }
    return std::nullopt;
}

} // namespace

std::optional<ObjectType> checkObjectType(std::string_view text, StoredTable table)
{
    if (const auto code = namedCode(objectTypeNames(), text)) {
        const auto objectType = static_cast<ObjectType>(*code);
        const bool readOnly = isOneOf(objectType, {O::Accumulator, O::MultiStateInput, O::AnalogInput, O::BinaryInput});
        if (table == StoredTable::BacnetRead || !readOnly) return objectType;
        return std::nullopt;
    }
    // Compared trimmed, as the names are and as the compiler reads the number.
    const std::int32_t number = strToIntDef(trimView(text), -1);
    if (number >= kFirstProprietaryObjectType && number <= kLastProprietaryObjectType) {
        return static_cast<ObjectType>(number);
    }
    return std::nullopt;
}

std::optional<Property> checkProperty(std::string_view text, StoredTable table, ObjectType objectType)
{
    if (const auto code = namedCode(propertyNames(), text)) {
        const auto property = static_cast<Property>(*code);
        if (property == P::PresentValue) return property;
        if (table == StoredTable::BacnetRead && readPropertySuits(property, objectType)) return property;
        return std::nullopt;
    }
    const std::int32_t number = strToIntDef(trimView(text), -1);
    if (number >= kFirstProprietaryProperty && number <= kLastProprietaryProperty) return static_cast<Property>(number);
    return std::nullopt;
}

bool checkDataType(std::string_view dataType, ObjectType objectType, Property property)
{
    if (property != P::PresentValue || isProprietary(objectType)) return true;
    const auto expected = aspectedDataTypeValue(objectType, property);
    return expected && sameTextIgnoringCase(trimView(dataType), *expected);
}

std::optional<std::string_view> aspectedDataTypeValue(ObjectType objectType, Property property)
{
    if (property != P::PresentValue) return std::nullopt;
    if (const auto dataType = presentValueType(objectType)) return dataTypeText(*dataType);
    return std::nullopt;
}

std::int32_t checkNumByteMax(std::string_view dataType)
{
    if (const auto code = namedCode(dataTypeNames(), dataType)) {
        for (const ByteLimit& limit : kByteLimits) {
            if (static_cast<std::int32_t>(limit.dataType) == *code) return limit.maximum;
        }
    }
    return kMaxReadNumByte;
}

std::optional<DestinationAddressFault> checkDestAdd(std::string_view text, int byteCount)
{
    const std::string_view bytes = trimView(text);
    if (bytes.empty()) return DestinationAddressFault::Empty;
    int found = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = bytes.find(',', from);
        const std::string_view piece = bytes.substr(from, comma == std::string_view::npos ? comma : comma - from);
        if (!within(trimView(piece), 0, kMaxByte)) return DestinationAddressFault::ByteOutOfRange;
        if (++found > byteCount) return DestinationAddressFault::TooManyBytes;
        // A comma at the very end adds no piece.
        if (comma == std::string_view::npos || comma + 1 == bytes.size()) break;
        from = comma + 1;
    }
    if (found < byteCount) return DestinationAddressFault::TooFewBytes;
    return std::nullopt;
}

std::optional<CheckFailure> checkRequestRows(StoredTable table, int bacnetType, const TextTable& rows,
                                             std::span<const std::size_t> checked,
                                             std::span<const std::uint32_t> missing)
{
    const RequestCheck& check = table == StoredTable::BacnetRead ? kReadCheck : kWriteCheck;
    return checkRows(requestTableDescriptor(table), rows, checked, missing, [&](std::size_t row) {
        if (auto refusal = checkListedRules(check, bacnetType, rows, row)) return refusal;
        return checkCompiledReading(check, rows, row);
    });
}

std::optional<CheckFailure> checkRequestRow(StoredTable table, int bacnetType, const TextTable& rows, std::size_t row)
{
    if (!isWindowRow(requestTableDescriptor(table), rows, bacnetType, row)) return std::nullopt;
    const std::size_t checked[] = {row};
    return checkRequestRows(table, bacnetType, rows, checked);
}

std::optional<CheckFailure> checkRequestTable(StoredTable table, int bacnetType, const TextTable& rows)
{
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        if (auto failure = checkRequestRow(table, bacnetType, rows, row)) return failure;
    }
    return std::nullopt;
}

std::optional<RequestCheckFailure> checkRequestTables(int bacnetType, const TextTable& read, const TextTable& write)
{
    if (auto failure = checkRequestTable(StoredTable::BacnetRead, bacnetType, read)) {
        return RequestCheckFailure{StoredTable::BacnetRead, std::move(*failure)};
    }
    if (auto failure = checkRequestTable(StoredTable::BacnetWrite, bacnetType, write)) {
        return RequestCheckFailure{StoredTable::BacnetWrite, std::move(*failure)};
    }
    return std::nullopt;
}

bool isValidDeviceAddress(int bacnetType, std::string_view text)
{
    if (bacnetType == 0) return isIpAddress(text);
    if (bacnetType == 1) return within(text, 0, kMaxSlaveId);
    return true;
}

} // namespace tessera
