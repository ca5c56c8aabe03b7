#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tessera {

// The names of the request tables' lists and their codes in the BACnet
// standard. Names are compared trimmed and without regard to letter case.

// Object types by their codes; a proprietary object type is a code 128..1023.
enum class ObjectType : std::int32_t {
    AnalogInput = 0,
    AnalogOutput = 1,
    AnalogValue = 2,
    BinaryInput = 3,
    BinaryOutput = 4,
    BinaryValue = 5,
    MultiStateInput = 13,
    MultiStateOutput = 14,
    MultiStateValue = 19,
    LifeSafetyPoint = 21,
    LifeSafetyZone = 22,
    Accumulator = 23,
    IntegerValue = 45,
    LargeAnalogValue = 46,
    PositiveIntegerValue = 48,
};

// Property identifiers; a proprietary property is a number 512..4184303.
enum class Property : std::int32_t {
    EventState = 36,
    NumberOfStates = 74,
    ObjectIdentifier = 75,
    ObjectTypeProperty = 79,
    Polarity = 84,
    PresentValue = 85,
    StatusFlags = 111,
    Units = 117,
    PreScale = 185,
    Scale = 187,
};

enum class DataType : std::int32_t {
    Null = 0,
    Boolean = 1,
    UnsignedInt = 2,
    SignedInt = 3,
    Real = 4,
    Double = 5,
    OctetString = 6,
    CharacterString = 7,
    BitString = 8,
    Enumerated = 9,
    Date = 10,
    Time = 11,
    ObjectId = 12,
};

struct NamedCode {
    std::string_view name;
    std::int32_t code;
};

// Each list in the order the tables offer it (the read lists for object
// types and properties); the first name that matches gives the code.
std::span<const NamedCode> objectTypeNames();
std::span<const NamedCode> propertyNames();
std::span<const NamedCode> dataTypeNames();

// The fifteen object types the converter reads and writes (ObjectType): an
// EDE file's or a device's object of any other type is not offered.
bool isServedObjectType(std::int32_t objectType);

// The served types a write request takes (the write table's object types):
// an input, an accumulator or a life safety object is offered for reading only.
bool isWritableObjectType(std::int32_t objectType);

// The code of a listed name, nullopt for a text that names none.
std::optional<std::int32_t> namedCode(std::span<const NamedCode> list, std::string_view text);
// The name of a code, nullopt for a code without one.
std::optional<std::string_view> codeName(std::span<const NamedCode> list, std::int32_t code);

} // namespace tessera
