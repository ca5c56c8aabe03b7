#include "core/bacnet/read_hint.h"

#include "core/bacnet/request_check.h"
#include "core/bacnet/request_columns.h"
#include "core/base/int_conversion.h"
#include "core/base/text.h"
#include "core/tables/exchange_memory.h"

namespace tessera {
namespace {

using O = ObjectType;
using P = Property;

std::optional<int> presentValueSize(ObjectType objectType)
{
    switch (objectType) {
    case O::Accumulator:
    case O::MultiStateInput:
    case O::MultiStateOutput:
    case O::AnalogInput:
    case O::AnalogOutput:
    case O::IntegerValue:
    case O::PositiveIntegerValue:
        return 4;
    case O::BinaryInput:
    case O::BinaryOutput:
        return 1;
    case O::LargeAnalogValue:
        return 8;
    default:
        return std::nullopt;
    }
}

// Where the compiler places a row's value: from Position, NByte bytes on,
// or, for a value of at most one byte, the bit Start Bit of Position.
template <typename Column> std::optional<Message> placementHint(const TextTable& rows, std::size_t row, Column column)
{
    // An empty Position places nothing the user typed; a text that is no
    // number is refused by the check and places nothing either. An empty
    // Start Bit is compiled as bit 0.
    if (trimView(rows.cell(row, Column::Position)).empty()) return std::nullopt;
    const std::optional<std::int32_t> at = tryStrToInt(rows.cell(row, Column::Position));
    const std::optional<std::int32_t> bytes = tryStrToInt(rows.cell(row, Column::NumByte));
    const std::string& startBitText = rows.cell(row, Column::StartBit);
    const std::optional<std::int32_t> bit = startBitText.empty() ? 0 : tryStrToInt(startBitText);
    constexpr auto kLast = static_cast<std::int32_t>(kExchangeMemorySize - 1);
    if (!at || !bytes || !bit || *at < 0 || *at > kLast || *bytes < 0 || *bytes > 255 || *bit < 0 || *bit > 7) {
        return std::nullopt;
    }
    const std::int32_t position = *at;
    const std::int32_t numBytes = *bytes;
    const std::int32_t startBit = *bit;
    if (numBytes <= 1) {
        return Message{{Text::ValueAtBitHint, std::to_string(position), Text::MemoryRowBit, std::to_string(startBit)}};
    }
    const std::int32_t last = position + numBytes - 1;
    if (last > kLast) return std::nullopt;
    Message hint{{Text::ValueAtPositionsHint, std::to_string(position) + ".." + std::to_string(last)}};
    if (column == Column::StartBit) hint.parts.emplace_back(Text::StartBitUnusedHint);
    return hint;
}

template <typename Column> std::optional<Message> cellHint(const TextTable& rows, std::size_t row, std::size_t column)
{
    const auto c = static_cast<Column>(column);
    if (c == Column::Position || c == Column::StartBit) return placementHint<Column>(rows, row, c);
    return std::nullopt;
}

} // namespace

std::optional<Message> requestCellHint(StoredTable table, const TextTable& rows, std::size_t row, std::size_t column)
{
    if (row >= rows.rowCount()) return std::nullopt;
    if (table == StoredTable::BacnetWrite) return cellHint<WriteColumn>(rows, row, column);
    if (column == columnIndex(ReadColumn::NumByte)) {
        const std::optional<int> size = readValueSize(rows, row);
        if (!size) return std::nullopt;
        return Message{{Text::ReadValueSizeHint, std::to_string(*size)}};
    }
    return cellHint<ReadColumn>(rows, row, column);
}

std::optional<int> readValueSize(const TextTable& read, std::size_t row)
{
    const auto objectType = checkObjectType(read.cell(row, ReadColumn::ObjectType), StoredTable::BacnetRead);
    if (!objectType) return std::nullopt;
    const auto property = checkProperty(read.cell(row, ReadColumn::Property), StoredTable::BacnetRead, *objectType);
    if (!property) return std::nullopt;
    switch (*property) {
    case P::PresentValue:
        return presentValueSize(*objectType);
    case P::ObjectIdentifier:
    case P::Units:
    case P::EventState:
    case P::NumberOfStates:
        return 4;
    case P::Scale:
    case P::Polarity:
    case P::StatusFlags:
        return 1;
    case P::PreScale:
        return 5;
    case P::ObjectTypeProperty:
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace tessera
