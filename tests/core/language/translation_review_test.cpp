#include "core/language/builtin_texts.h"
#include "core/language/translation_review.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessera {
namespace {

using Kind = TranslationGap::Kind;

// Sets every built-in entry to "x", keeping the English edge blanks, then
// applies the extra lines.
std::string completeFileWith(const std::string& extraLines)
{
    std::string text = "\xEF\xBB\xBF";
    for (const BuiltinText& english : builtinTexts()) {
        text += "STR" + std::to_string(english.entry) + " = \xC2\xB6";
        const std::string_view t = english.text;
        text += std::string(t.substr(0, t.find_first_not_of(' ')));
        text += "x";
        if (t.find_last_not_of(' ') != std::string_view::npos)
            text += std::string(t.substr(t.find_last_not_of(' ') + 1));
        text += "\xC2\xB6\r\n";
    }
    return text + extraLines;
}

TEST(TranslationReview, NamesEntriesWhoseEdgeBlanksChange)
{
    const TestFolder folder;
    const struct {
        const char* name;
        std::string lines;
        std::vector<TranslationGap> gaps;
    } cases[] = {
        {"complete", "", {}},
        // 11 ends in a blank, 317 has one at each end, 0 none.
        {"trailing blank lost without its pilcrow", "STR11 = Konfiguration : \r\n", {{11, Kind::EdgeBlanks}}},
        {"leading blank added", "STR0 = \xC2\xB6 Beginn\r\n", {{0, Kind::EdgeBlanks}}},
        {"blanks kept by pilcrows", "STR317 = \xC2\xB6 zu \xC2\xB6 /#/ joined\r\n", {}},
        {"a later line undoes a good one", "STR317 = zu\r\n", {{317, Kind::EdgeBlanks}}},
    };
    for (const auto& c : cases) {
        const TranslationReview review = reviewTranslation(folder.write("Test.lng", completeFileWith(c.lines)));
        ASSERT_FALSE(review.error) << c.name;
        EXPECT_EQ(review.gaps, c.gaps) << c.name;
    }
}

TEST(TranslationReview, NamesEveryShownEntryTheFileDoesNotSet)
{
    const TestFolder folder;
    const TranslationReview review = reviewTranslation(
        folder.write("Test.lng", "\xEF\xBB\xBFSTR0 = Beginn\r\nSTR9 = Keine Konfiguration \xC2\xB6\r\n"));
    ASSERT_FALSE(review.error);
    std::vector<TranslationGap> expected;
    for (const BuiltinText& english : builtinTexts()) {
        if (english.entry != 0 && english.entry != 9) expected.push_back({english.entry, Kind::Missing});
    }
    EXPECT_EQ(review.gaps, expected);
}

TEST(TranslationReview, ReportsAFileThatCannotBeRead)
{
    const TestFolder folder;
    const TranslationReview review = reviewTranslation(folder.path() / "Klingon.lng");
    ASSERT_TRUE(review.error);
    EXPECT_TRUE(review.gaps.empty());
}

} // namespace
} // namespace tessera
