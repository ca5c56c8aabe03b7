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

std::string withoutAccelerator(std::string_view caption)
{
    std::string plain;
    plain.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&&" stands for one ampersand; a single one only marks the next character.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

} // namespace tessera
