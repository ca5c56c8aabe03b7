#pragma once

#include <span>
#include <string_view>

namespace tessera {

struct BuiltinText {
    int entry;
    std::string_view text;
};

// The built-in English texts, strictly ascending by entry. Every entry not
// listed here holds a single blank.
std::span<const BuiltinText> builtinTexts();

} // namespace tessera
