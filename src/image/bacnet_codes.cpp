#include "image/bacnet_codes.h"

#include <span>

#include "common/int_conversion.h"
#include "common/text.h"

namespace tessera {
namespace {

struct NamedCode {
    std::string_view name;
    std::int32_t code;
};

// In the order they are compared; the first match gives the code.
constexpr NamedCode kProperties[] = {
    {"Present Value (85)", 85}, {"Object Identifier (75)", 75}, {"Units (117)", 117},     {"Scale (187)", 187},
    {"PreScale (185)", 185},    {"Polarity (84)", 84},          {"Event State (36)", 36}, {"Status Flags (111)", 111},
    {"Object Type (79)", 79},   {"Number of States (74)", 74},
};

constexpr NamedCode kObjectTypes[] = {
    {"Accumulator", 23},
    {"Multi-State Input", 13},
    {"Multi-State Output", 14},
    {"Multi-State Value", 19},
    {"Analog Input", 0},
    {"Analog Output", 1},
    {"Analog Value", 2},
    {"Binary Input", 3},
    {"Binary Output", 4},
    {"Binary Value", 5},
    {"Integer Value", 45},
    {"Large Analog Value", 46},
    {"Positive Integer Value", 48},
    {"Life Safety Point", 21},
    {"Life Safety Zone", 22},
};

constexpr NamedCode kDataTypes[] = {
    {"Null", 0},   {"Boolean", 1},      {"Unsigned Int", 2},     {"Signed Int", 3}, {"Real", 4},
    {"Double", 5}, {"Octet String", 6}, {"Character String", 7}, {"Bit String", 8}, {"Enumerated", 9},
    {"Date", 10},  {"Time", 11},        {"Object ID", 12},
};

std::optional<std::int32_t> findCode(std::span<const NamedCode> list, std::string_view text)
{
    const std::string_view trimmed = trimView(text);
    for (const NamedCode& entry : list) {
        if (sameTextIgnoringCase(trimmed, entry.name)) return entry.code;
    }
    return std::nullopt;
}

std::optional<std::string_view> findName(std::span<const NamedCode> list, std::int32_t code)
{
    for (const NamedCode& entry : list) {
        if (entry.code == code) return entry.name;
    }
    return std::nullopt;
}

} // namespace

std::int32_t getPropertyCode(std::string_view text)
{
    if (const auto code = findCode(kProperties, text)) return *code;
    return strToIntDef(trimView(text), 0);
}

std::int32_t getObjectTypeCode(std::string_view text)
{
    if (const auto code = findCode(kObjectTypes, text)) return *code;
    return strToIntDef(trimView(text), 0);
}

std::int32_t getDataTypeCode(std::string_view text)
{
    return findCode(kDataTypes, text).value_or(0);
}

std::optional<std::string_view> propertyName(std::int32_t code)
{
    return findName(kProperties, code);
}

std::optional<std::string_view> objectTypeName(std::int32_t code)
{
    return findName(kObjectTypes, code);
}

std::optional<std::string_view> dataTypeName(std::int32_t code)
{
    return findName(kDataTypes, code);
}

} // namespace tessera
