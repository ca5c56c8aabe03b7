#include "core/base/text.h"

#include <algorithm>

namespace tessera {
namespace {

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string trim(std::string_view text)
{
    return std::string(trimView(text));
}

std::string upperCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), asciiUpper);
    return result;
}

bool sameLengthTextIgnoringCase(std::string_view a, std::string_view b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && asciiUpper(a[i]) != asciiUpper(b[i])) return false;
    }
    return true;
}

bool lessIgnoringCase(std::string_view a, std::string_view b)
{
    const std::string upperA = upperCase(a);
    const std::string upperB = upperCase(b);
    return upperA != upperB ? upperA < upperB : a < b;
}

std::optional<std::size_t> unkeepableCharacter(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') return i;
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
        if (text.substr(i, 2) == "\xEF\xBF" && i + 2 < text.size() &&
            (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace tessera
