#include "language/string_table.h"

namespace tessera {

StringTable::StringTable()
{
    fillDefaultTexts();
}

const std::string& StringTable::text(int entry) const
{
    static const std::string none;
    return entry >= 0 && entry < kSize ? texts_[static_cast<std::size_t>(entry)] : none;
}

void StringTable::set(int entry, std::string text)
{
    if (entry >= 0 && entry < kSize) texts_[static_cast<std::size_t>(entry)] = std::move(text);
}

void StringTable::fillDefaultTexts()
{
    // Placeholder until the built-in English table lands: every entry a single blank.
    texts_.fill(" ");
}

} // namespace tessera
