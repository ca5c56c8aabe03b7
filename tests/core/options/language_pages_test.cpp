#include "core/options/language_pages.h"

#include <gtest/gtest.h>

#include "core/options/soft_options.h"
#include "test_folder.h"

namespace tessera {
namespace {

std::vector<std::string> languageFiles(int count)
{
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) files.push_back("Lang" + std::to_string(i) + ".lng");
    return files;
}

TEST(LanguagePages, ListIsSortedWithoutRegardToCaseAndHoldsOnlyLanguageFiles)
{
    TestFolder folder;
    for (const char* name : {"English.lng", "deutsch.lng", "Italiano.lng", "English.bmp", "notes.txt", ".hidden.lng",
                             "UPPER.LNG", "archive.lng.bak"}) {
        folder.write(name, "STR0 = x\n");
    }
    folder.makeFolder("Folder.lng");
    std::vector<std::string> listed{"deutsch.lng", "English.lng", "Italiano.lng"};
    // Links need a right that Windows gives to administrators only.
    std::error_code noLinks;
    std::filesystem::create_symlink(folder.path() / "Italiano.lng", folder.path() / "Linked.lng", noLinks);
    if (!noLinks) {
        std::filesystem::create_symlink(folder.path() / "gone", folder.path() / "Dangling.lng");
        listed.push_back("Linked.lng");
    }

    EXPECT_EQ(createLangList(folder.path()), listed);
    EXPECT_TRUE(createLangList(folder.path() / "missing").empty());
}

TEST(LanguagePages, FileRule)
{
    const struct {
        LanguageFolderEntry entry;
        bool listed;
    } cases[] = {
        {{"Deutsch.lng", true, true}, true},
        {{"Deutsch.lng", true, false}, false},      // cannot be read
        {{"Deutsch.lng", false, true}, false},      // a folder, a device, a dangling link
        {{".Deutsch.lng", true, true}, false},      // hidden
        {{"Deutsch.lng", true, true, true}, false}, // hidden by the system
        {{".lng", true, true}, false},
        {{"Deutsch.LNG", true, true}, false}, // would be loaded as Deutsch.lng, which is not there
        {{"a.lng", true, true}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(isListedLanguageFile(c.entry), c.listed) << c.entry.fileName;
}

TEST(LanguagePages, SevenLanguagesMakeTwoPages)
{
    const std::vector<std::string> files = languageFiles(7);
    const LanguagePage first = languagePage(files, 1);
    EXPECT_EQ(first.pages, 2);
    EXPECT_FALSE(first.prevVisible);
    EXPECT_TRUE(first.nextVisible);
    EXPECT_EQ(first.languages, (std::vector<std::string>{"Lang1", "Lang2", "Lang3", "Lang4", "Lang5", "Lang6"}));

    const LanguagePage second = languagePage(files, 2);
    EXPECT_TRUE(second.prevVisible);
    EXPECT_FALSE(second.nextVisible);
    EXPECT_EQ(second.languages, std::vector<std::string>{"Lang7"});
    EXPECT_EQ(slotLanguage(files, 2, 1), "Lang7");
    EXPECT_EQ(slotLanguage(files, 2, 2), "");

    // Next on the last page and Prev on the first change nothing.
    EXPECT_EQ(nextLangPage(1, 2), 2);
    EXPECT_EQ(nextLangPage(2, 2), 2);
    EXPECT_EQ(previousLangPage(2), 1);
    EXPECT_EQ(previousLangPage(1), 1);
}

TEST(LanguagePages, PageCountsAndTheEmptyFolder)
{
    EXPECT_EQ(langPageCount(0), 0);
    EXPECT_EQ(langPageCount(6), 1);
    EXPECT_EQ(langPageCount(12), 2);
    EXPECT_EQ(langPageCount(13), 3);

    // No language: no slot, "Page 1 / 0", and Next shown but without effect.
    const LanguagePage empty = languagePage({}, 1);
    EXPECT_TRUE(empty.languages.empty());
    EXPECT_TRUE(empty.nextVisible);
    EXPECT_EQ(nextLangPage(1, empty.pages), 1);
    EXPECT_EQ(langPageLabel(StringTable(), 1, 0), "Page 1 / 0");
}

TEST(LanguagePages, FlagOfTheLanguageElseTheDefaultElseNone)
{
    TestFolder folder;
    EXPECT_TRUE(flagPictures(folder.path(), "Deutsch").empty());
    folder.write("DefaultFlag.bmp", "BM");
    EXPECT_EQ(flagPictures(folder.path(), "Deutsch"),
              std::vector<std::filesystem::path>{folder.path() / "DefaultFlag.bmp"});
    folder.write("Deutsch.bmp", "BM");
    EXPECT_EQ(flagPictures(folder.path(), "Deutsch"),
              (std::vector<std::filesystem::path>{folder.path() / "Deutsch.bmp", folder.path() / "DefaultFlag.bmp"}));
}

TEST(LanguagePages, TextsOfTheWindow)
{
    StringTable strings;
    EXPECT_EQ(selectedLanguageLabel(strings, "English"), "Selected Language : English");
    EXPECT_EQ(langPageLabel(strings, 2, 3), "Page 2 / 3");
    EXPECT_EQ(languageChangeQuestion(strings, "English", "Deutsch"),
              "Do you want to change the Language from English to Deutsch?");
    EXPECT_EQ(languageNameOf("Italiano.lng"), "Italiano");
}

TEST(SoftOptions, UpdateBoxFollowsTheInternetBoxAndTheCheckButtonBoth)
{
    const struct {
        bool internet, update, updateEnabled, checkEnabled;
    } cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {false, true, false, false}, // the update box keeps its tick while disabled
        {false, false, false, false},
    };
    for (const auto& c : cases) {
        const ConnectionControls controls = connectionControls(c.internet, c.update);
        EXPECT_EQ(controls.updateEnabled, c.updateEnabled);
        EXPECT_EQ(controls.checkEnabled, c.checkEnabled);
    }
}

TEST(SoftOptions, OkStoresEveryChoiceAndTheWindowOpensWithTheSettings)
{
    AppContext context;
    context.language = "English";
    SoftOptions options = currentSoftOptions(context);
    EXPECT_EQ(options.languageInUse, "English");
    options.languageInUse = "Deutsch";
    options.enableInternet = false;
    options.enableUpdate = true;
    options.jumpTable = true;
    options.doubleClickAutoSize = true;
    storeSoftOptions(context, options);
    EXPECT_EQ(context.language, "Deutsch");
    EXPECT_FALSE(context.enableInternet);
    EXPECT_TRUE(context.enableUpdate);
    EXPECT_FALSE(context.versionCheckEnabled());
    EXPECT_TRUE(context.jumpTable);
    EXPECT_TRUE(context.doubleClickAutoSize);
}

} // namespace
} // namespace tessera
