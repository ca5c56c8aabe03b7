#pragma once

#include <string>
#include <string_view>

namespace tessera {

// Removes every character of code 32 or less from both ends.
std::string_view trimView(std::string_view text);
std::string trim(std::string_view text);

// ASCII upper case; names from the fixed lists are plain ASCII.
std::string upperCase(std::string_view text);

// Equality of two names without regard to ASCII letter case.
bool sameTextIgnoringCase(std::string_view a, std::string_view b);

// Alphabetical order without regard to ASCII letter case; names equal but for
// their case keep one fixed order between them.
bool lessIgnoringCase(std::string_view a, std::string_view b);

} // namespace tessera
