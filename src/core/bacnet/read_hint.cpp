#include "core/bacnet/read_hint.h"

#include "core/bacnet/request_check.h"
#include "core/bacnet/request_columns.h"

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

} // namespace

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
