#include "core/projects/configuration_folders.h"

#include <gtest/gtest.h>

#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/projects/windows_upper_case.h"
#include "hidden_folder.h"
#include "test_folder.h"

namespace tessera {
namespace {

TEST(ConfigurationFolders, CreateMakesTheFolderAndItsBinFolderOnly)
{
    TestFolder home;
    const auto projects = home.makeFolder("PROJECTS");
    ASSERT_EQ(createConfiguration(projects, "PLANT"), CreateOutcome::Created);
    EXPECT_TRUE(std::filesystem::is_directory(projects / "PLANT" / "bin"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(projects / "PLANT"), {}), 1);
}

TEST(ConfigurationFolders, CreateRefusesEmptyExistingAndUnsafeNames)
{
    TestFolder home;
    const auto projects = home.makeFolder("PROJECTS");
    home.makeFolder("PROJECTS/PLANT");
    struct Case {
        const char* name;
        CreateOutcome expected;
    } cases[] = {
        {"", CreateOutcome::EmptyName},          {"PLANT", CreateOutcome::AlreadyExists},
        {"plant", CreateOutcome::AlreadyExists}, // other letter case
        {"../x", CreateOutcome::NotValid},       {"..", CreateOutcome::NotValid},
        {"a/b", CreateOutcome::NotValid},        {"a\tb", CreateOutcome::NotValid},
    };
    for (const Case& c : cases) EXPECT_EQ(createConfiguration(projects, c.name), c.expected) << c.name;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "x"));
}

// A configuration folder must mean the same folder on Windows and Linux, and
// be seen on both (Linux hides a name that starts with a dot).
TEST(ConfigurationFolders, CreateRefusesNamesWindowsCannotHold)
{
    TestFolder home;
    const auto projects = home.makeFolder("PROJECTS");
    for (const char* name : {"a:b", "a*", "what?", "<x>", "a|b", "say \"hi\"", "   ", " x ", " x", "x ", "x.", "CON",
                             "nul", "Com1", "LPT9", "aux.txt", "PRN .cfg", ".plant"}) {
        EXPECT_EQ(createConfiguration(projects, name), CreateOutcome::NotValid) << "[" << name << "]";
        EXPECT_EQ(refusalText(createConfiguration(projects, name)), Text::NameNotValid);
    }
    EXPECT_TRUE(listConfigurations(projects).empty());
    for (const char* name : {"Plant North", "COM10", "CONSOLE", "x.y", "Kessel-2 (alt)"}) {
        EXPECT_EQ(createConfiguration(projects, name), CreateOutcome::Created) << name;
    }
}

// The refusal says which rule the name broke.
TEST(ConfigurationFolders, TheRefusalNamesTheRuleTheNameBroke)
{
    const StringTable strings;
    const std::string notValid = "Error! Name project is not valid";
    const struct {
        const char* name;
        const char* rule;
    } cases[] = {
        {" x", ": a name may not begin or end with a blank."},
        {"x ", ": a name may not begin or end with a blank."},
        {"a:b", ": a name may not hold any of the characters \\ / : * ? \" < > |, which Windows keeps out of folder "
                "names."},
        {"a/b", ": a name may not hold any of the characters \\ / : * ? \" < > |, which Windows keeps out of folder "
                "names."},
        {"a\tb", ": a name may not hold a control character, such as a tab."},
        {"aux.txt", ": Windows reserves this name for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), "
                    "with or without an extension."},
        {"x.", ": a name may not end with a dot, which Windows drops."},
        {".plant", ": a name may not begin with a dot, which would hide the folder."},
        {"..", ": a name may not begin with a dot, which would hide the folder."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMessage(refusalMessage(CreateOutcome::NotValid, c.name), strings), notValid + c.rule) << c.name;
    }
    // A name that breaks no rule but that the system refused, and the other refusals, say what they said.
    EXPECT_EQ(formatMessage(refusalMessage(CreateOutcome::NotValid, "fine"), strings), notValid);
    EXPECT_EQ(refusalMessage(CreateOutcome::AlreadyExists, "x."), Message{{Text::NameAlreadyExists}});
    EXPECT_EQ(refusalMessage(CreateOutcome::EmptyName, ""), Message{{Text::NameEmpty}});
}

// Names Windows takes for one file name clash once the folder is copied
// there: each character's simple upper-case mapping, not full folding.
TEST(ConfigurationFolders, NamesDifferingInLetterCaseAsWindowsSeesItAreOne)
{
    TestFolder home;
    const auto projects = home.makeFolder("PROJECTS");
    for (const char* name : {"s\xC3\xBC"
                             "d",
                             "Stra\xC3\x9F"
                             "e",
                             "\xCE\xA3\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1"}) {
        ASSERT_EQ(createConfiguration(projects, name), CreateOutcome::Created) << name;
    }
    const struct {
        const char* name;
        CreateOutcome expected;
    } cases[] = {
        {"S\xC3\x9C"
         "D",
         CreateOutcome::AlreadyExists},                                             // SÜD beside süd
        {"\xCF\x83\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1", CreateOutcome::AlreadyExists}, // σιγμα beside Σιγμα
        {"STRASSE", CreateOutcome::Created},                                        // ß has no simple capital
        {"s\xC3\xBC"
         "d2",
         CreateOutcome::Created},
    };
    for (const auto& c : cases) EXPECT_EQ(createConfiguration(projects, c.name), c.expected) << c.name;
    EXPECT_TRUE(sameFileNameOnWindows("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));
    EXPECT_FALSE(sameFileNameOnWindows("Stra\xC3\x9F"
                                       "e",
                                       "STRASSE"));
    EXPECT_FALSE(sameFileNameOnWindows("ab", "abc"));
}

TEST(ConfigurationFolders, ListHoldsFoldersOnlySortedIgnoringCase)
{
    TestFolder home;
    const auto projects = home.makeFolder("PROJECTS");
    for (const char* name : {"beta", "Alpha", "gamma"}) home.makeFolder(std::filesystem::path("PROJECTS") / name);
    home.write("PROJECTS/notes.txt", "not a configuration");
    // A synchronisation tool's or a version control's folder is no configuration.
    makeHiddenFolder(projects, "sync");
    EXPECT_EQ(listConfigurations(projects), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(listConfigurations(home.path() / "missing").empty());
}

TEST(ConfigurationFolders, PreselectionMatchesTheActiveNameIgnoringCase)
{
    const std::vector<std::string> names{"Alpha", "Plant"};
    EXPECT_EQ(preselectedConfiguration(names, "PLANT"), 1);
    EXPECT_EQ(preselectedConfiguration(names, ""), 0);
    EXPECT_EQ(preselectedConfiguration(names, "Other"), 0);
    EXPECT_EQ(preselectedConfiguration({}, "Plant"), -1);
    // With both spellings on disk the active one itself is preselected.
    EXPECT_EQ(preselectedConfiguration({"PLANT", "Plant"}, "Plant"), 1);
    EXPECT_EQ(preselectedConfiguration({"PLANT", "Plant"}, "PLANT"), 0);
    EXPECT_EQ(searchOpenConf(names, "plan"), -1);
}

} // namespace
} // namespace tessera
