#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/io_error.h"
#include "core/language/string_table.h"

namespace tessera {

// The language of the built-in texts, and of a language whose file is missing.
inline constexpr std::string_view kDefaultLanguage = "English";

// The pilcrow that keeps leading and trailing blanks of a text in a language file.
inline constexpr std::string_view kPilcrow = "\xC2\xB6";

// One line of a language file, "STR<number> = <text> /#/ <comment>", applied
// to the table; any other line changes nothing.
void applyLngLine(StringTable& table, std::string_view line);

// A full translation of the 2700 texts takes a few hundred kilobytes, in
// UTF-16 too: a larger file is refused unread, so a wrong file named like a
// language can neither freeze the program nor take its memory.
inline constexpr std::size_t kMaxLanguageFileSize = 4 * 1024 * 1024;

// Applies every line of the file in file order, so later lines
// win. A file that cannot be read (or is not a regular file, or is larger
// than kMaxLanguageFileSize) changes nothing.
IoResult readLngFile(StringTable& table, const std::filesystem::path& file);

// The language file of a language name: <name>.lng in languageDir.
std::filesystem::path languageFile(const std::filesystem::path& languageDir, std::string_view language);

struct LanguageLoad {
    StringTable strings;
    // The language in use: the one asked for, or "English" when its file is missing.
    std::string language;
    // Set when a present file could not be read; the built-in texts stay.
    std::optional<IoError> error;
};

// The built-in texts, then the file of the language; when that file is missing,
// the language becomes "English" and English.lng is applied when present.
LanguageLoad loadLanguage(const std::filesystem::path& languageDir, std::string_view language);

} // namespace tessera
