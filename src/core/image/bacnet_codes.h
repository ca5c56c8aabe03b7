#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessera {

// The texts of the BACnet access tables mapped to the codes of the BACnet
// standard. Texts are compared trimmed and without regard to letter case.

// A name of the property list, else the text's integer value, else 0.
std::int32_t getPropertyCode(std::string_view text);

// A name of the object type list, else the text's integer value, else 0.
std::int32_t getObjectTypeCode(std::string_view text);

// A name of the data type list, else 0.
std::int32_t getDataTypeCode(std::string_view text);

// The list names of a code, for the bank dump; nullopt for a code without one.
std::optional<std::string_view> propertyName(std::int32_t code);
std::optional<std::string_view> objectTypeName(std::int32_t code);
std::optional<std::string_view> dataTypeName(std::int32_t code);

} // namespace tessera
