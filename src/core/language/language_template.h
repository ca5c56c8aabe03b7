#pragma once

#include <string>

namespace tessera {

class StringTable;

// The whole table as a language file that reads back to the same table:
// a UTF-8 byte-order mark, then "STR<n> = ¶<text>¶" for entries 0 to 2699,
// each line ending in CR LF. A text holding "¶", "/#/" or a line break cannot
// come back whole; no text read from a language file holds one.
std::string languageTemplate(const StringTable& table);

} // namespace tessera
