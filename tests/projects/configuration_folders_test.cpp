#include "projects/configuration_folders.h"

#include <gtest/gtest.h>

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

TEST(ConfigurationFolders, ListHoldsFoldersOnlySortedIgnoringCase)
{
    TestFolder home;
    const auto projects = home.makeFolder("PROJECTS");
    for (const char* name : {"beta", "Alpha", "gamma"}) home.makeFolder(std::filesystem::path("PROJECTS") / name);
    home.write("PROJECTS/notes.txt", "not a configuration");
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
    EXPECT_EQ(searchOpenConf(names, "plan"), -1);
}

} // namespace
} // namespace tessera
