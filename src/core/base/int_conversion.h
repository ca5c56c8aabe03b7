#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessera {

// The one integer conversion every number read from a text goes through:
// leading blanks, an optional sign, then decimal digits or hexadecimal digits
// after "$", "x", "X", "0x" or "0X". Anything else (an empty text, a trailing
// blank, a decimal value outside the signed range) is not a number. A
// hexadecimal value is taken as a bit pattern of the result's width.
std::optional<std::int32_t> tryStrToInt(std::string_view text);
std::optional<std::int64_t> tryStrToInt64(std::string_view text);

// Most texts are a few plain digits: those cannot overflow and need no
// prefix handling (nine digits stay below 2^31). True with their value.
inline bool plainDecimal(std::string_view text, std::int32_t& value)
{
    if (text.empty() || text.size() > 9) return false;
    std::int32_t result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
    }
    value = result;
    return true;
}

// Inline for the plain digits: the compiler converts every cell of every row.
inline std::int32_t strToIntDef(std::string_view text, std::int32_t fallback)
{
    std::int32_t value = 0;
    if (plainDecimal(text, value)) return value;
    return tryStrToInt(text).value_or(fallback);
}

inline std::int64_t strToInt64Def(std::string_view text, std::int64_t fallback)
{
    return tryStrToInt64(text).value_or(fallback);
}

} // namespace tessera
