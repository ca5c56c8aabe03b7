#include "core/language/string_table.h"

#include "core/language/builtin_texts.h"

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
    texts_.fill(" ");
    language_ = "English";
    for (const BuiltinText& builtin : builtinTexts()) texts_[static_cast<std::size_t>(builtin.entry)] = builtin.text;
}

} // namespace tessera
