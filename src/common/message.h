#pragma once

#include <string>
#include <variant>
#include <vector>

#include "language/text_entries.h"

namespace tessera {

class StringTable;

// One part of a message: a string-table entry (shown in the current
// language) or a literal text such as a row number, a count or a path.
using MessagePart = std::variant<Text, std::string>;

// A message the core hands to a window or the command line: its parts are
// joined without separators, as the converter's check messages are built
// ("Error row " + "4" + "!! CobID must be between 0 and 2047").
struct Message {
    std::vector<MessagePart> parts;

    bool operator==(const Message&) const = default;
};

// The message in the table's current language.
std::string formatMessage(const Message& message, const StringTable& strings);

} // namespace tessera
