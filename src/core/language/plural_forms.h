#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/language/text_entry.h"

namespace tessera {

class StringTable;

// When a language takes the singular form after a count: English, German,
// Spanish and Italian for one only, French for zero and one. A language file
// a user adds counts as English does.
enum class PluralRule { OneIsSingular, ZeroAndOneAreSingular };
PluralRule pluralRule(std::string_view language);
bool takesSingular(PluralRule rule, std::uint64_t count);

// The entry of the singular form of a counted message's entry, the one that
// follows a count ("1" + " row of the file ..."), or nothing for an entry
// that has no other form.
std::optional<Text> singularEntry(Text plural);

// The count followed by plural's text in the form the table's language takes
// for that count: "1 pasted value was not taken...", "2 pasted values were...".
std::string countText(const StringTable& strings, std::uint64_t count, Text plural);

} // namespace tessera
