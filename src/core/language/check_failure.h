#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/language/message.h"

namespace tessera {

// The first value an editor's check refused: where it stands, so the window
// can select it, and the message both the window and tessera-cli show.
struct CheckFailure {
    // 1-based table row; 0 for a value that is not in a table.
    int row = 0;
    // The column of a table (index into its column list) or, for a record
    // such as the communication settings, the index of its field.
    std::size_t column = 0;
    Message message;

    bool operator==(const CheckFailure&) const = default;
};

// The failure's message in the table's current language.
std::string formatCheckFailure(const CheckFailure& failure, const StringTable& strings);

} // namespace tessera
