#include "core/projects/configuration_folders.h"
#include "core/projects/example_configurations.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tessera {
namespace {

std::string contentOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// examples/ with PLANT (a configuration), EDE (files only, no ParGen.xml)
// and a loose file.
void writeExamples(const TestFolder& home)
{
    home.write("examples/PLANT/ParGen.xml", "<Par_Gen/>");
    home.write("examples/PLANT/CAN_Send_Frames.xml", "<Transmit_Frames/>");
    home.write("examples/EDE/BC-200.csv", "PROJECT_NAME;PLANT");
    home.write("examples/readme.txt", "examples");
    home.makeFolder("PROJECTS");
}

TEST(ExampleConfigurations, AreOfferedOnlyOnAFirstRunWithAnEmptyProjectsFolder)
{
    const struct {
        const char* name;
        bool firstRun;
        bool withExamples;
        bool withConfiguration;
        bool offered;
    } cases[] = {
        {"first run, nothing yet", true, true, false, true},
        {"a later run", false, true, false, false},
        {"a configuration exists", true, true, true, false},
        {"no examples shipped", true, false, false, false},
    };
    for (const auto& c : cases) {
        const TestFolder home;
        home.makeFolder("PROJECTS");
        if (c.withExamples) writeExamples(home);
        if (c.withConfiguration) home.makeFolder("PROJECTS/Boiler room");
        EXPECT_EQ(offerExamples(c.firstRun, home.path() / "PROJECTS", examplesDir(home.path())), c.offered) << c.name;
    }
}

TEST(ExampleConfigurations, AreCopiedWholeWithTheirBinFolderAndNeverOverwrite)
{
    const TestFolder home;
    writeExamples(home);
    const auto projects = home.path() / "PROJECTS";
    ASSERT_EQ(exampleConfigurations(examplesDir(home.path())), std::vector<std::string>{"PLANT"});

    ASSERT_TRUE(copyExamples(examplesDir(home.path()), projects).ok());
    EXPECT_EQ(listConfigurations(projects), std::vector<std::string>{"PLANT"}) << "no hidden copy left behind either";
    EXPECT_EQ(contentOf(projects / "PLANT/CAN_Send_Frames.xml"), "<Transmit_Frames/>");
    EXPECT_TRUE(std::filesystem::is_directory(projects / "PLANT/bin"));
    for (const auto& entry : std::filesystem::directory_iterator(projects)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    }

    // The technician's own work is never replaced, also under another letter case.
    home.write("PROJECTS/PLANT/ParGen.xml", "<Par_Gen>mine</Par_Gen>");
    ASSERT_TRUE(copyExamples(examplesDir(home.path()), projects).ok());
    EXPECT_EQ(contentOf(projects / "PLANT/ParGen.xml"), "<Par_Gen>mine</Par_Gen>");

    const TestFolder other;
    writeExamples(other);
    other.write("PROJECTS/plant/ParGen.xml", "<Par_Gen>mine</Par_Gen>");
    ASSERT_TRUE(copyExamples(examplesDir(other.path()), other.path() / "PROJECTS").ok());
    EXPECT_EQ(listConfigurations(other.path() / "PROJECTS"), std::vector<std::string>{"plant"});
}

TEST(ExampleConfigurations, AFailedCopyIsReportedAndLeavesNothingBehind)
{
    const TestFolder home;
    writeExamples(home);
    // A file where the PROJECTS folder should be: nothing can go into it.
    std::filesystem::remove(home.path() / "PROJECTS");
    home.write("PROJECTS", "not a folder");

    const IoResult copied = copyExamples(examplesDir(home.path()), home.path() / "PROJECTS");
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.error().file, home.path() / "PROJECTS" / "PLANT");
    EXPECT_FALSE(copied.error().reason.empty());
    EXPECT_EQ(contentOf(home.path() / "PROJECTS"), "not a folder");
}

} // namespace
} // namespace tessera
