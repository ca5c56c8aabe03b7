#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// Removes every character of code 32 or less from both ends. Inline: the
// compiler trims cells of every row.
inline std::string_view trimView(std::string_view text)
{
    const auto trimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && trimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && trimmed(text.back())) text.remove_suffix(1);
    return text;
}
std::string trim(std::string_view text);

// ASCII upper case; names from the fixed lists are plain ASCII.
std::string upperCase(std::string_view text);

// Equality of two names without regard to ASCII letter case.
bool sameLengthTextIgnoringCase(std::string_view a, std::string_view b);
inline bool sameTextIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && sameLengthTextIgnoringCase(a, b);
}

// The first character of a UTF-8 text that no configuration file can keep:
// NUL and the noncharacters U+FFFE and U+FFFF, which XML 1.0 does not allow
// even as references. The byte offset where it starts; nullopt for none.
std::optional<std::size_t> unkeepableCharacter(std::string_view text);

// Alphabetical order without regard to ASCII letter case; names equal but for
// their case keep one fixed order between them.
bool lessIgnoringCase(std::string_view a, std::string_view b);

} // namespace tessera
