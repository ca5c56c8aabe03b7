#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

class StringTable;
struct AppContext;

// The pilcrow that keeps leading and trailing blanks of a text in a language file.
inline constexpr std::string_view kPilcrow = "\xC2\xB6";

// One line of a language file, "STR<number> = <text> /#/ <comment>", applied
// to the table; any other line changes nothing.
void applyLngLine(StringTable& table, std::string_view line);

// Read_Lng_File: applies every line of the file in file order, so later lines
// win. Gives the system's reason when the file cannot be read; lines read
// before a failure stay applied.
std::optional<std::string> readLngFile(StringTable& table, const std::filesystem::path& file);

// The language file of a language name: Language_Dir\<name>.lng.
std::filesystem::path languageFile(const AppContext& context, std::string_view language);

// Load_Language: the built-in texts, then the file of context.language; when
// that file is missing, context.language becomes "English" and English.lng is
// applied when present. Gives the reason when a present file cannot be read.
std::optional<std::string> loadLanguage(AppContext& context, StringTable& table);

} // namespace tessera
