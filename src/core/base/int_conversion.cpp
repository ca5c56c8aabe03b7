#include "core/base/int_conversion.h"

#include <limits>

namespace tessera {
namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Shared by both widths: Signed is the result type, Unsigned its bit pattern.
template <typename Signed, typename Unsigned> std::optional<Signed> convert(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    if (i == text.size()) return std::nullopt;

    if (hex) {
        // The value must fit the width as a bit pattern; leading zeros are free.
        constexpr Unsigned overflowGuard = std::numeric_limits<Unsigned>::max() >> 4;
        Unsigned pattern = 0;
        for (; i < text.size(); ++i) {
            const int digit = hexDigitValue(text[i]);
            if (digit < 0 || pattern > overflowGuard) return std::nullopt;
            pattern = static_cast<Unsigned>(pattern << 4) | static_cast<Unsigned>(digit);
        }
        if (negative) pattern = static_cast<Unsigned>(Unsigned{0} - pattern);
        return static_cast<Signed>(pattern);
    }

    // Decimal: the magnitude may reach one more than the largest positive value
    // so that the most negative value converts.
    constexpr Unsigned positiveLimit = static_cast<Unsigned>(std::numeric_limits<Signed>::max());
    constexpr Unsigned limitTens = positiveLimit / 10;
    // The last digit may be one higher for the most negative value.
    const Unsigned limitUnits = positiveLimit % 10 + (negative ? 1u : 0u);
    Unsigned magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<Unsigned>(c - '0');
        if (magnitude > limitTens || (magnitude == limitTens && digit > limitUnits)) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (negative) return static_cast<Signed>(Unsigned{0} - magnitude);
    return static_cast<Signed>(magnitude);
}

} // namespace

std::optional<std::int32_t> tryStrToInt(std::string_view text)
{
    if (std::int32_t value = 0; plainDecimal(text, value)) return value;
    return convert<std::int32_t, std::uint32_t>(text);
}

std::optional<std::int64_t> tryStrToInt64(std::string_view text)
{
    return convert<std::int64_t, std::uint64_t>(text);
}

} // namespace tessera
