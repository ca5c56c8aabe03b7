#include "core/session/startup.h"

#include <gtest/gtest.h>

#include "core/base/atomic_file.h"
#include "core/session/settings_file.h"
#include "test_folder.h"

namespace tessera {
namespace {

std::string settingsXml(const std::string& inner)
{
    return "<Conf_Settings>" + inner + "</Conf_Settings>";
}

TEST(StartUp, WithoutSettingsFileTakesTheDefaultsAndWritesThemBackComplete)
{
    TestFolder home;
    AppContext context = startUp(home.path());

    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "MASTER"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "PROJECTS"));
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "LANGUAGE"));
    EXPECT_EQ(context.lastIp, "192.168.2.205");
    EXPECT_EQ(context.language, "English");
    EXPECT_FALSE(context.enableInternet);
    EXPECT_FALSE(context.enableUpdate);
    EXPECT_FALSE(context.versionCheckEnabled());
    EXPECT_FALSE(context.configurationActive());
    EXPECT_EQ(context.edeFilePath, home.path() / "PROJECTS");
    EXPECT_EQ(context.swCode, "VK31840");
    EXPECT_EQ(context.swDesc, "BACnet Master / CAN - Converter");
    EXPECT_TRUE(context.windowTitle.ends_with(" - Configurator VK31840 - BACnet Master / CAN "));

    ASSERT_TRUE(saveSetting(context).ok());
    // The written file has the root first and the groups in their fixed order.
    EXPECT_EQ(readWholeFile(home.path() / "Tessera.xml"),
              std::optional<std::string>(settingsXml(
                  "<lastproj><projectname></projectname></lastproj>"
                  "<lastipadd><ipaddress>192.168.2.205</ipaddress></lastipadd>"
                  "<lastlang><language>English</language></lastlang>"
                  "<lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update></lastinternet>"
                  "<EDE_File_Path><EDE_File_Path>" +
                  (home.path() / "PROJECTS").string() + "</EDE_File_Path></EDE_File_Path>")));
}

TEST(StartUp, RestoresTheRememberedConfigurationAndFormsItsFilePaths)
{
    TestFolder home;
    home.makeFolder("PROJECTS/PLANT/bin");
    home.write("Tessera.xml", settingsXml("<lastproj><projectname>PLANT</projectname></lastproj>"
                                          "<lastinternet><enable_internet>1</enable_internet>"
                                          "<enable_update>1</enable_update></lastinternet>"));
    const AppContext context = startUp(home.path());
    const auto plant = home.path() / "PROJECTS" / "PLANT";
    EXPECT_EQ(context.confDir, plant);
    EXPECT_EQ(context.edeFilePath, plant);
    EXPECT_EQ(context.parGenFile, plant / "ParGen.xml");
    EXPECT_EQ(context.bacnetAccessFile, plant / "BACnet_Master_Access.xml");
    EXPECT_EQ(context.canReceiveFile, plant / "CAN_Receive_Frames.xml");
    EXPECT_EQ(context.canSendFile, plant / "CAN_Send_Frames.xml");
    EXPECT_TRUE(context.versionCheckEnabled());
}

// Qt hands the executable's folder over with forward slashes on Windows too;
// every folder of the context is in the system's own spelling all the same,
// as the update program's command line needs them.
TEST(StartUp, FoldersAreInTheSystemsSpellingAndANameInAnyScriptIsRestored)
{
    TestFolder home;
    home.makeFolder(u8"PROJECTS/Kessel Süd Δ/bin");
    home.write("Tessera.xml", settingsXml("<lastproj><projectname>Kessel Süd Δ</projectname></lastproj>"));
    const AppContext context = startUp(home.path().generic_u8string());
    EXPECT_EQ(context.masterDir.native(), (home.path() / "MASTER").native());
    EXPECT_EQ(context.confDir.native(), (home.path() / "PROJECTS" / u8"Kessel Süd Δ").native());
    EXPECT_EQ(context.parGenFile.native(), (home.path() / "PROJECTS" / u8"Kessel Süd Δ" / "ParGen.xml").native());
    EXPECT_EQ(context.confName, "Kessel Süd Δ");
}

TEST(StartUp, DeletedConfigurationIsNotActiveButItsNameIsWrittenBack)
{
    TestFolder home;
    home.write("Tessera.xml", settingsXml("<lastproj><projectname>GONE</projectname></lastproj>"));
    const AppContext context = startUp(home.path());
    EXPECT_FALSE(context.configurationActive());
    EXPECT_EQ(context.confName, "GONE");
    EXPECT_TRUE(context.parGenFile.empty());
    ASSERT_TRUE(saveSetting(context).ok());
    EXPECT_EQ(readSettingsFile(home.path() / "Tessera.xml").confName, "GONE");
}

TEST(StartUp, NameThatIsNotOnePlainFolderRestoresNothing)
{
    TestFolder home;
    home.makeFolder("PROJECTS");
    home.makeFolder("outside");
    for (const std::string& name : std::vector<std::string>{"../outside", "..", ".", "a/b", "a\\b", "a\x01"}) {
        home.write("Tessera.xml", settingsXml("<lastproj><projectname>" + name + "</projectname></lastproj>"));
        const AppContext context = startUp(home.path());
        EXPECT_FALSE(context.configurationActive()) << name;
        EXPECT_EQ(context.confName, name);
    }
}

TEST(StartUp, VanishedEdeFolderIsReplacedAndAnExistingOneKept)
{
    TestFolder home;
    home.write("Tessera.xml", settingsXml("<EDE_File_Path><EDE_File_Path>" + (home.path() / "nowhere").string() +
                                          "</EDE_File_Path></EDE_File_Path>"));
    EXPECT_EQ(startUp(home.path()).edeFilePath, home.path() / "PROJECTS");

    const auto kept = home.makeFolder("ede");
    home.write("Tessera.xml",
               settingsXml("<EDE_File_Path><EDE_File_Path>" + kept.string() + "</EDE_File_Path></EDE_File_Path>"));
    EXPECT_EQ(startUp(home.path()).edeFilePath, kept);
}

TEST(StartUp, UnreadableSettingsFileGivesDefaultsAndIsRewrittenWhole)
{
    for (const std::string& content :
         std::vector<std::string>{"", "<Conf_Settings><lastipadd><ipaddress>10.0.0.1</ipad"}) {
        TestFolder home;
        home.write("Tessera.xml", content);
        const AppContext context = startUp(home.path());
        EXPECT_EQ(context.lastIp, "192.168.2.205");
        EXPECT_EQ(context.language, "English");
        ASSERT_TRUE(saveSetting(context).ok());
        EXPECT_EQ(readSettingsFile(home.path() / "Tessera.xml").lastIp, "192.168.2.205");
    }
}

} // namespace
} // namespace tessera
