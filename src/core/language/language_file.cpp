#include "core/language/language_file.h"

#include <system_error>

#include "core/base/atomic_file.h"
#include "core/base/int_conversion.h"
#include "core/base/text.h"
#include "core/base/text_decoding.h"
#include "core/language/string_table.h"
#include "core/platform/paths.h"

namespace tessera {
namespace {

constexpr std::string_view kCommentMark = "/#/";

std::string_view before(std::string_view text, std::string_view mark)
{
    const std::size_t at = text.find(mark);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

bool isFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

void applyLngLine(StringTable& table, std::string_view line)
{
    const std::string_view s = trimView(line);
    if (!s.starts_with("STR")) return;

    // The number is everything after "STR" up to the character before the
    // first "=" (the one blank the format puts there), so "STR12=Info" names entry 1.
    const std::size_t equals = s.find('=');
    const std::size_t p = equals == std::string_view::npos ? 0 : equals + 1;
    const std::string_view numberText = p > 5 ? s.substr(3, p - 5) : std::string_view();
    const std::int32_t entry = strToIntDef(trimView(numberText), -1);
    if (entry < 0 || entry >= StringTable::kSize) return;

    std::string_view value = trimView(s.substr(equals + 1));
    if (value.empty()) return;
    if (value.find(kCommentMark) != std::string_view::npos) {
        value = trimView(before(value, kCommentMark));
        if (value.empty()) return;
    }
    if (value.starts_with(kPilcrow)) value.remove_prefix(kPilcrow.size());
    table.set(entry, std::string(before(value, kPilcrow)));
}

IoResult readLngFile(StringTable& table, const std::filesystem::path& file)
{
    // Read whole, its type looked at first: a FIFO named like a language
    // file must not hang the program, and a file that fails half-way
    // changes nothing.
    const FileRead read = readFile(file, kMaxLanguageFileSize);
    if (!read.read()) return *read.error;
    LineDecoder decoder([&table](std::string_view line) { applyLngLine(table, line); });
    decoder.feed(read.bytes);
    decoder.finish();
    return {};
}

std::filesystem::path languageFile(const std::filesystem::path& languageDir, std::string_view language)
{
    return languageDir / pathFromUtf8(std::string(language) + ".lng");
}

LanguageLoad loadLanguage(const std::filesystem::path& languageDir, std::string_view language)
{
    LanguageLoad load;
    load.language = std::string(language);
    std::filesystem::path file = languageFile(languageDir, language);
    if (!isFile(file)) {
        load.language = std::string(kDefaultLanguage);
        file = languageFile(languageDir, kDefaultLanguage);
        if (!isFile(file)) return load;
    }
    if (IoResult read = readLngFile(load.strings, file); !read) {
        // Half a language is worse than none: the built-in texts stay.
        load.strings.fillDefaultTexts();
        load.error = read.error();
        return load;
    }
    load.strings.setLanguage(load.language);
    return load;
}

} // namespace tessera
