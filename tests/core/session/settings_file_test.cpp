#include "core/session/settings_file.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace tessera {
namespace {

RememberedSettings readFrom(const std::string& xml)
{
    TestFolder folder;
    return readSettingsFile(folder.write("Tessera.xml", xml));
}

TEST(SettingsFile, EachItemIsReadOnItsOwn)
{
    // Only "1" is true; an empty ipaddress is empty, not the default; a missing
    // enable_internet does not stop enable_update from being read.
    const RememberedSettings settings =
        readFrom("<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
                 "<lastipadd><ipaddress></ipaddress></lastipadd>"
                 "<lastinternet><enable_update>1</enable_update></lastinternet></Conf_Settings>");
    EXPECT_EQ(settings.confName, "Plant A");
    EXPECT_EQ(settings.lastIp, "");
    EXPECT_EQ(settings.language, "English");
    EXPECT_FALSE(settings.enableInternet);
    EXPECT_TRUE(settings.enableUpdate);
    EXPECT_EQ(settings.edeFilePath, "");
}

TEST(SettingsFile, FlagsAreTrueOnlyForTheExactTextOne)
{
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"1", true}, {"true", false}, {"TRUE", false}, {" 1", false}, {"0", false}, {"", false}};
    for (const Case& c : cases) {
        const RememberedSettings settings =
            readFrom(std::string("<Conf_Settings><lastinternet><enable_internet>") + c.text +
                     "</enable_internet><enable_update>" + c.text + "</enable_update></lastinternet></Conf_Settings>");
        EXPECT_EQ(settings.enableInternet, c.expected) << c.text;
        EXPECT_EQ(settings.enableUpdate, c.expected) << c.text;
    }
}

TEST(SettingsFile, MissingInternetGroupLeavesBothFlagsOffAndReadsTheRest)
{
    const RememberedSettings settings =
        readFrom("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Conf_Settings>\n  "
                 "<lastlang><language>Italiano</language></lastlang>\n"
                 "  <lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd>\n</Conf_Settings>");
    EXPECT_FALSE(settings.enableInternet);
    EXPECT_FALSE(settings.enableUpdate);
    EXPECT_EQ(settings.language, "Italiano");
    EXPECT_EQ(settings.lastIp, "10.1.2.3");
}

TEST(SettingsFile, RootThatIsNotAnElementGivesDefaults)
{
    const RememberedSettings settings =
        readFrom("<!-- note --><Conf_Settings><lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd></Conf_Settings>");
    EXPECT_EQ(settings.lastIp, "192.168.2.205");
}

TEST(SettingsFile, WriteReadRoundTrip)
{
    TestFolder folder;
    RememberedSettings written;
    written.confName = "Anlage Süd";
    written.lastIp = "10.0.0.7";
    written.language = "Deutsch";
    written.enableInternet = true;
    written.enableUpdate = false;
    written.edeFilePath = "/tmp/ede files";
    const auto path = folder.path() / "Tessera.xml";
    ASSERT_TRUE(writeSettingsFile(path, written).ok());
    const RememberedSettings read = readSettingsFile(path);
    EXPECT_EQ(read.confName, written.confName);
    EXPECT_EQ(read.lastIp, written.lastIp);
    EXPECT_EQ(read.language, written.language);
    EXPECT_TRUE(read.enableInternet);
    EXPECT_FALSE(read.enableUpdate);
    EXPECT_EQ(read.edeFilePath, written.edeFilePath);
}

} // namespace
} // namespace tessera
