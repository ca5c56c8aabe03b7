// The language files that ship in LANGUAGE: the translations kept in
// languages/ and the English.lng the build writes from the built-in texts.
#include "core/base/text_decoding.h"
#include "core/language/language_file.h"
#include "core/language/string_table.h"
#include "core/language/translation_review.h"
#include "core/platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

const std::filesystem::path kTranslations = TESSERA_TRANSLATIONS;
const std::filesystem::path kBuiltEnglish = TESSERA_BUILT_ENGLISH;

std::vector<std::filesystem::path> shippedFiles()
{
    std::vector<std::filesystem::path> files{kBuiltEnglish};
    for (const auto& entry : std::filesystem::directory_iterator(kTranslations)) {
        if (entry.path().extension() == ".lng") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string nameOf(const std::filesystem::path& file)
{
    return utf8FromPath(file.filename());
}

std::string englishText(int entry)
{
    return StringTable().text(entry);
}

TEST(ShippedLanguages, AllFiveShip)
{
    std::vector<std::string> names;
    for (const auto& file : shippedFiles()) names.push_back(nameOf(file));
    for (const char* name : {"English.lng", "Deutsch.lng", "Italiano.lng",
                             "Fran\xC3\xA7"
                             "ais.lng",
                             "Espa\xC3\xB1ol.lng"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

// The files ship with the bytes they always had: UTF-8 with a
// byte-order mark and CR LF. A merge or an editor that turned them into bare
// line feeds went unnoticed by the reader, which takes both.
TEST(ShippedLanguages, KeepTheByteOrderMarkAndCrLfOnEveryLine)
{
    for (const auto& file : shippedFiles()) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << nameOf(file);
        std::size_t bareLineFeeds = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++bareLineFeeds;
        }
        EXPECT_EQ(bareLineFeeds, 0u) << nameOf(file);
    }
}

// Lists each entry a file lacks; `tessera-cli texts --missing FILE` prints
// the English lines of the same entries, ready to be translated.
TEST(ShippedLanguages, EveryFileSetsEveryShownEntryKeepingItsEdgeBlanks)
{
    for (const auto& file : shippedFiles()) {
        const TranslationReview review = reviewTranslation(file);
        ASSERT_FALSE(review.error) << formatIoError(*review.error);
        for (const TranslationGap& gap : review.gaps) {
            const char* what =
                gap.kind == TranslationGap::Kind::Missing ? "is missing" : "changes the blanks at its ends";
            ADD_FAILURE() << nameOf(file) << ": entry " << gap.entry << " " << what << " (English \""
                          << englishText(gap.entry) << "\")";
        }
    }
}

// A line that looks like an entry but sets none (a typing slip such as
// "STR6OO") or an entry set twice would silently leave a text untranslated.
TEST(ShippedLanguages, EveryEntryLineSetsOneEntryOnce)
{
    const std::string unset = "\x01";
    StringTable table;
    for (int entry = 0; entry < StringTable::kSize; ++entry) table.set(entry, unset);
    for (const auto& file : shippedFiles()) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << nameOf(file) << " needs the UTF-8 byte-order mark";

        std::map<int, int> lineOfEntry;
        int lineNumber = 0;
        for (const std::string& line : decodeLines(bytes)) {
            ++lineNumber;
            if (!line.starts_with("STR")) continue;
            applyLngLine(table, line);
            std::vector<int> changed;
            for (int entry = 0; entry < StringTable::kSize; ++entry) {
                if (table.text(entry) != unset) changed.push_back(entry);
            }
            for (int entry : changed) table.set(entry, unset);
            ASSERT_EQ(changed.size(), 1u) << nameOf(file) << " line " << lineNumber << " sets no entry: " << line;
            const auto [at, first] = lineOfEntry.emplace(changed.front(), lineNumber);
            EXPECT_TRUE(first) << nameOf(file) << " sets entry " << changed.front() << " on lines " << at->second
                               << " and " << lineNumber;
        }
    }
}

TEST(ShippedLanguages, EnglishFileHoldsTheBuiltInTexts)
{
    StringTable table;
    for (int entry = 0; entry < StringTable::kSize; ++entry) table.set(entry, "-");
    ASSERT_TRUE(readLngFile(table, kBuiltEnglish).ok());
    EXPECT_EQ(table, StringTable());
}

} // namespace
} // namespace tessera
