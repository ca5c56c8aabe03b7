#include "core/options/language_pages.h"

#include <algorithm>
#include <fstream>

#include "core/base/text.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/platform/platform_files.h"

namespace tessera {
namespace {

LanguageFolderEntry describe(const std::filesystem::directory_entry& entry)
{
    LanguageFolderEntry facts;
    facts.fileName = utf8FromPath(entry.path().filename());
    std::error_code error;
    // The status of a link is its target's: a link to a language file counts.
    facts.regularFile = entry.is_regular_file(error) && !error;
    facts.readable = facts.regularFile && std::ifstream(entry.path(), std::ios::binary).is_open();
    facts.hidden = platform::isHidden(entry);
    return facts;
}

} // namespace

bool isListedLanguageFile(const LanguageFolderEntry& entry)
{
    const std::string_view name = entry.fileName;
    return entry.regularFile && entry.readable && !entry.hidden && !name.starts_with('.') &&
           name.size() > kLanguageFileExtension.size() && name.ends_with(kLanguageFileExtension);
}

std::vector<std::string> createLangList(const std::filesystem::path& languageDir)
{
    std::vector<std::string> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(languageDir, error), end; !error && it != end; it.increment(error)) {
        const LanguageFolderEntry entry = describe(*it);
        if (isListedLanguageFile(entry)) files.push_back(entry.fileName);
    }
    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return files;
}

std::string languageNameOf(std::string_view fileName)
{
    return std::string(fileName.substr(0, fileName.size() - std::min(fileName.size(), kLanguageFileExtension.size())));
}

int langPageCount(std::size_t languages)
{
    return static_cast<int>((languages + kLanguagesPerPage - 1) / kLanguagesPerPage);
}

LanguagePage languagePage(const std::vector<std::string>& langList, int numPage)
{
    LanguagePage page;
    page.page = numPage;
    page.pages = langPageCount(langList.size());
    page.prevVisible = numPage != 1;
    page.nextVisible = numPage != page.pages;
    for (int slot = 1; slot <= kLanguagesPerPage; ++slot) {
        std::string language = slotLanguage(langList, numPage, slot);
        if (language.empty()) break;
        page.languages.push_back(std::move(language));
    }
    return page;
}

int nextLangPage(int showPage, int pages)
{
    return pages >= showPage + 1 ? showPage + 1 : showPage;
}

int previousLangPage(int showPage)
{
    return showPage > 1 ? showPage - 1 : showPage;
}

std::string slotLanguage(const std::vector<std::string>& langList, int page, int slot)
{
    if (page < 1 || slot < 1 || slot > kLanguagesPerPage) return {};
    const std::size_t index =
        static_cast<std::size_t>(page - 1) * kLanguagesPerPage + static_cast<std::size_t>(slot - 1);
    return index < langList.size() ? languageNameOf(langList[index]) : std::string();
}

std::vector<std::filesystem::path> flagPictures(const std::filesystem::path& languageDir, std::string_view language)
{
    std::vector<std::filesystem::path> pictures;
    for (const std::filesystem::path& picture :
         {languageDir / pathFromUtf8(std::string(language) + ".bmp"), languageDir / pathFromUtf8(kDefaultFlagFile)}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(picture, error)) pictures.push_back(picture);
    }
    return pictures;
}

std::string selectedLanguageLabel(const StringTable& strings, std::string_view languageInUse)
{
    return strings.text(Text::SelectedLanguage) + std::string(languageInUse);
}

std::string langPageLabel(const StringTable& strings, int page, int pages)
{
    return strings.text(Text::PageCaption) + std::to_string(page) + strings.text(Text::PageOf) + std::to_string(pages);
}

std::string languageChangeQuestion(const StringTable& strings, std::string_view from, std::string_view to)
{
    return strings.text(Text::ChangeLanguageFrom) + std::string(from) + strings.text(Text::ChangeLanguageTo) +
           std::string(to) + strings.text(Text::ChangeLanguageEnd);
}

} // namespace tessera
