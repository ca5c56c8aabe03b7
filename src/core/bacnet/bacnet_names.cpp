#include "core/bacnet/bacnet_names.h"

#include <algorithm>

#include "core/base/text.h"

namespace tessera {
namespace {

template <typename Code> constexpr NamedCode named(std::string_view name, Code code)
{
    return {name, static_cast<std::int32_t>(code)};
}

using O = ObjectType;
using P = Property;
using D = DataType;

constexpr NamedCode kObjectTypes[] = {
    named("Accumulator", O::Accumulator),
    named("Multi-State Input", O::MultiStateInput),
    named("Multi-State Output", O::MultiStateOutput),
    named("Multi-State Value", O::MultiStateValue),
    named("Analog Input", O::AnalogInput),
    named("Analog Output", O::AnalogOutput),
    named("Analog Value", O::AnalogValue),
    named("Binary Input", O::BinaryInput),
    named("Binary Output", O::BinaryOutput),
    named("Binary Value", O::BinaryValue),
    named("Integer Value", O::IntegerValue),
    named("Large Analog Value", O::LargeAnalogValue),
    named("Positive Integer Value", O::PositiveIntegerValue),
    named("Life Safety Point", O::LifeSafetyPoint),
    named("Life Safety Zone", O::LifeSafetyZone),
};

constexpr NamedCode kProperties[] = {
    named("Present Value (85)", P::PresentValue),
    named("Object Identifier (75)", P::ObjectIdentifier),
    named("Units (117)", P::Units),
    named("Scale (187)", P::Scale),
    named("PreScale (185)", P::PreScale),
    named("Polarity (84)", P::Polarity),
    named("Event State (36)", P::EventState),
    named("Status Flags (111)", P::StatusFlags),
    named("Object Type (79)", P::ObjectTypeProperty),
    named("Number of States (74)", P::NumberOfStates),
};

constexpr NamedCode kDataTypes[] = {
    named("Null", D::Null),
    named("Boolean", D::Boolean),
    named("Unsigned Int", D::UnsignedInt),
    named("Signed Int", D::SignedInt),
    named("Real", D::Real),
    named("Double", D::Double),
    named("Octet String", D::OctetString),
    named("Character String", D::CharacterString),
    named("Bit String", D::BitString),
    named("Enumerated", D::Enumerated),
    named("Date", D::Date),
    named("Time", D::Time),
    named("Object ID", D::ObjectId),
};

} // namespace

std::span<const NamedCode> objectTypeNames()
{
    return kObjectTypes;
}

std::span<const NamedCode> propertyNames()
{
    return kProperties;
}

std::span<const NamedCode> dataTypeNames()
{
    return kDataTypes;
}

bool isServedObjectType(std::int32_t objectType)
{
    constexpr std::int32_t kServed[] = {0, 1, 2, 3, 4, 5, 13, 14, 19, 21, 22, 23, 45, 46, 48};
    return std::find(std::begin(kServed), std::end(kServed), objectType) != std::end(kServed);
}

bool isWritableObjectType(std::int32_t objectType)
{
    constexpr std::int32_t kWritable[] = {1, 2, 4, 5, 14, 19, 45, 46, 48};
    return std::find(std::begin(kWritable), std::end(kWritable), objectType) != std::end(kWritable);
}

std::optional<std::int32_t> namedCode(std::span<const NamedCode> list, std::string_view text)
{
    const std::string_view trimmed = trimView(text);
    for (const NamedCode& entry : list) {
        if (sameTextIgnoringCase(trimmed, entry.name)) return entry.code;
    }
    return std::nullopt;
}

std::optional<std::string_view> codeName(std::span<const NamedCode> list, std::int32_t code)
{
    for (const NamedCode& entry : list) {
        if (entry.code == code) return entry.name;
    }
    return std::nullopt;
}

} // namespace tessera
