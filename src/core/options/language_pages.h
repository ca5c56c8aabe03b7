#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/string_table.h"

namespace tessera {

// The Options window offers the language files of the LANGUAGE folder six to
// a page, each slot a flag picture with the language's name beside it.

inline constexpr int kLanguagesPerPage = 6;
inline constexpr std::string_view kLanguageFileExtension = ".lng";
// The flag shown for a language that has no picture of its own.
inline constexpr std::string_view kDefaultFlagFile = "DefaultFlag.bmp";

// What the language list needs to know of one entry of the LANGUAGE folder.
struct LanguageFolderEntry {
    // The entry's name, UTF-8.
    std::string fileName;
    // A regular file, or a link to one.
    bool regularFile = false;
    bool readable = false;
    // The system hides it (on Windows, the hidden attribute).
    bool hidden = false;
};

// Whether the language list takes a folder entry: a regular file that can be
// read, named "<language>.lng" with exactly this extension (the language is
// loaded again from that very name), and not hidden (by the system, or by a
// leading dot, which hides it on Linux).
bool isListedLanguageFile(const LanguageFolderEntry& entry);

// The names of the language files (with ".lng") in the folder, sorted without
// regard to letter case. A missing or unreadable folder gives an empty list.
std::vector<std::string> createLangList(const std::filesystem::path& languageDir);

// The language a listed file holds: the file name without ".lng".
std::string languageNameOf(std::string_view fileName);

// The number of pages for this many languages; 0 when there are none.
int langPageCount(std::size_t languages);

// What the Options window shows for one page of languages.
struct LanguagePage {
    int page = 1;
    int pages = 0;
    bool prevVisible = false;
    bool nextVisible = false;
    // The languages of the shown slots, slot 1 first; at most six.
    std::vector<std::string> languages;
};

LanguagePage languagePage(const std::vector<std::string>& langList, int numPage);

// Next and Prev: the page to show; never past either end.
int nextLangPage(int showPage, int pages);
int previousLangPage(int showPage);

// The language in slot 1..6 of the page; empty when the slot shows none.
std::string slotLanguage(const std::vector<std::string>& langList, int page, int slot);

// The flag pictures of a language in the order they are tried: "<language>.bmp",
// then DefaultFlag.bmp; only those that exist. None: the slot shows no picture.
std::vector<std::filesystem::path> flagPictures(const std::filesystem::path& languageDir, std::string_view language);

// The selected-language label: "Selected Language : " and the language in use.
std::string selectedLanguageLabel(const StringTable& strings, std::string_view languageInUse);

// The page label, such as "Page 2 / 3".
std::string langPageLabel(const StringTable& strings, int page, int pages);

// The question before a change: "Do you want to change the Language from
// English to Deutsch?".
std::string languageChangeQuestion(const StringTable& strings, std::string_view from, std::string_view to);

} // namespace tessera
