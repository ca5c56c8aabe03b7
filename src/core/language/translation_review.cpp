#include "core/language/translation_review.h"

#include <string>
#include <string_view>

#include "core/language/builtin_texts.h"
#include "core/language/language_file.h"
#include "core/language/string_table.h"

namespace tessera {
namespace {

// No line of a language file can set this text: the reader trims every
// character of code 32 or less from a text's ends.
const std::string kUnset = "\x01";

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view leadingBlanks(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && isBlank(text[end])) ++end;
    return text.substr(0, end);
}

std::string_view trailingBlanks(std::string_view text)
{
    std::size_t start = text.size();
    while (start > 0 && isBlank(text[start - 1])) --start;
    return text.substr(start);
}

} // namespace

TranslationReview reviewTranslation(const std::filesystem::path& file)
{
    StringTable table;
    for (int entry = 0; entry < StringTable::kSize; ++entry) table.set(entry, kUnset);
    TranslationReview review;
    if (IoResult read = readLngFile(table, file); !read) {
        review.error = read.error();
        return review;
    }
    for (const BuiltinText& english : builtinTexts()) {
        const std::string& text = table.text(english.entry);
        if (text == kUnset) {
            review.gaps.push_back({english.entry, TranslationGap::Kind::Missing});
        } else if (leadingBlanks(text) != leadingBlanks(english.text) ||
                   trailingBlanks(text) != trailingBlanks(english.text)) {
            review.gaps.push_back({english.entry, TranslationGap::Kind::EdgeBlanks});
        }
    }
    return review;
}

} // namespace tessera
