#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/language/text_entry.h"

namespace tessera {

// Every caption, hint and message, addressed by entry number.
// Texts are UTF-8 and keep their leading and trailing blanks.
class StringTable {
public:
    static constexpr int kSize = 2700;

    // Starts filled with the built-in English texts.
    StringTable();

    // The entry's current text; an entry outside 0..2699 gives an empty text.
    const std::string& text(int entry) const;
    const std::string& text(Text entry) const { return text(static_cast<int>(entry)); }
    void set(int entry, std::string text);

    // Every entry back to its built-in English text.
    void fillDefaultTexts();

    // The language the texts are in, the name of its language file ("Deutsch"):
    // it decides the plural forms and Qt's own texts. English at first.
    const std::string& language() const { return language_; }
    void setLanguage(std::string language) { language_ = std::move(language); }

    bool operator==(const StringTable&) const = default;

private:
    std::array<std::string, kSize> texts_;
    std::string language_ = "English";
};

// A caption of a button or a tab marks its Alt key with "&" ("&Overlaps",
// "Save && Close" for an ampersand itself); the same text as a heading or in
// a message goes without the mark.
std::string withoutAccelerator(std::string_view caption);

} // namespace tessera
