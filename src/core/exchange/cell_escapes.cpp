#include "core/exchange/cell_escapes.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/base/text_decoding.h"

namespace tessera {
namespace {

// The characters libxlsxwriter writes as "_xHHHH_": the control characters
// XML cannot carry, and the carriage return, which it would read as a line
// feed (a text holds no NUL).
bool isEscaped(char c)
{
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n';
}

// "_x" and four hexadecimal digits (of either case): their value, an escape
// once a "_" follows.
std::optional<char16_t> escapeOpened(std::string_view text)
{
    if (text.size() < 6 || text[0] != '_' || text[1] != 'x') return std::nullopt;
    std::uint16_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + 2, text.data() + 6, value, 16);
    if (error != std::errc() || end != text.data() + 6) return std::nullopt;
    return static_cast<char16_t>(value);
}

std::optional<char16_t> escapedUnit(std::string_view text)
{
    if (text.size() < 7 || text[6] != '_') return std::nullopt;
    return escapeOpened(text);
}

} // namespace

std::string escapedUnderscores(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The "_" after the digits may also be the first of an escaped character's.
        if (escapeOpened(text.substr(i)) && i + 6 < text.size() && (text[i + 6] == '_' || isEscaped(text[i + 6]))) {
            result += "_x005F_";
            continue;
        }
        result += text[i];
    }
    return result;
}

std::string unescapedCellText(std::string_view text)
{
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char16_t> unit = escapedUnit(text.substr(i));
        if (!unit) {
            result += text[i++];
            continue;
        }
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            const std::optional<char16_t> low = escapedUnit(text.substr(i + 7));
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                appendUtf8(result, 0x10000 + ((char32_t(*unit) - 0xD800) << 10) + (char32_t(*low) - 0xDC00));
                i += 14;
                continue;
            }
        }
        if (*unit >= 0xD800 && *unit <= 0xDFFF) {
            // Half a pair names no character: the text stays as written.
            result += text[i++];
            continue;
        }
        appendUtf8(result, *unit);
        i += 7;
    }
    return result;
}

std::size_t cellLength(std::string_view text)
{
    std::size_t units = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte starts a character; one of four bytes takes two code units.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace tessera
