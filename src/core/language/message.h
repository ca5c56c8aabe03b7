#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/language/text_entry.h"

namespace tessera {

class StringTable;

// A count and the entry that follows it ("3" + " rows of the file ..."), the
// entry in its singular form where the language takes one for the count.
struct CountPart {
    std::uint64_t count = 0;
    Text plural{};

    bool operator==(const CountPart&) const = default;
};

// One part of a message: a string-table entry (shown in the current
// language), a literal text such as a row number or a path, or a count.
using MessagePart = std::variant<Text, std::string, CountPart>;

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
