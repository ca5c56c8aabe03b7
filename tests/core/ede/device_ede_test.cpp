#include <gtest/gtest.h>

#include "core/ede/device_ede.h"
#include "core/base/text_decoding.h"
#include "test_folder.h"

namespace tessera {
namespace {

const UdpEndpoint kAddress{{127, 0, 0, 1}, 47809};

DeviceContents boilerController()
{
    DeviceContents device;
    device.instance = 1050;
    device.name = "BC-200; boiler";
    device.objects = {
        {{0, 1}, "Flow temperature", "Boiler flow", 62u, false},
        {{1, 2}, "Pump speed", "", 98u, true},
        {{2, 3},
         "Zone; S\xC3\xBC"
         "d",
         "\"quoted\" at the start",
         std::nullopt,
         true},
        {{4, 4}, "  Two\r\nlines\t", "NUL\x00inside", std::nullopt, true},
        // NEL (U+0085) and CSI (U+009B): C1 control characters.
        {{5, 5}, "", "no\xC2\x85name\xC2\x9B", std::nullopt, false},
        {{23, 6}, "Starts", "", 95u, false},
        {{46, 7}, "Energy", "\xEF\xBF\xBE", 19u, true},
    };
    device.objects[3].description = std::string("NUL\0inside", 10);
    return device;
}

// The file Save as EDE writes is read back by the EDE reader to exactly the
// objects the import window lists for the device itself.
TEST(DeviceEde, ReadsBackToTheSameObjects)
{
    const DeviceContents device = boilerController();
    const std::string text = deviceEdeText(device, kAddress, "2026-12-20");
    const EdeFileContents read = readEdeBytes(text);
    ASSERT_FALSE(read.problem);
    ASSERT_EQ(read.objects.size(), device.objects.size());
    for (std::size_t i = 0; i < device.objects.size(); ++i) {
        SCOPED_TRACE(i);
        const DeviceObject& object = device.objects[i];
        const EdeObject& ede = read.objects[i];
        EXPECT_EQ(ede.objectType, object.id.type);
        EXPECT_EQ(ede.objectInstance, object.id.instance);
        EXPECT_EQ(ede.deviceObjInstance, 1050);
        EXPECT_EQ(ede.objectName, edeFieldText(object.name));
        EXPECT_EQ(ede.description, edeFieldText(object.description));
        EXPECT_EQ(ede.commandable, object.commandable);
        EXPECT_EQ(ede.kept(EdeKept::UnitCode), object.units ? std::to_string(*object.units) : "");
    }
    EXPECT_EQ(read.objects[2].objectName, "Zone; S\xC3\xBC"
                                          "d");
    EXPECT_EQ(read.objects[2].description, "\"quoted\" at the start");
    EXPECT_EQ(read.objects[3].objectName, "Two  lines");
    EXPECT_EQ(read.objects[3].description, "NUL inside");
    EXPECT_EQ(read.objects[6].description, "\xEF\xBF\xBD");
    // A device's C1 control characters become blanks like its C0 ones.
    EXPECT_EQ(read.objects[4].description, "no name");
    // Write is offered where a file would offer it: commandable and of a writable type.
    EXPECT_TRUE(read.objects[1].write);
    EXPECT_FALSE(read.objects[0].write);
    EXPECT_EQ(deviceEdeObjects(device, kAddress).size(), device.objects.size());
}

TEST(DeviceEde, WritesTheStandardLayout)
{
    const std::string text = deviceEdeText(boilerController(), kAddress, "2026-12-20");
    ASSERT_TRUE(text.starts_with("\xEF\xBB\xBF"
                                 "PROJECT_NAME;\"BC-200; boiler\"\r\n"));
    const std::vector<std::string> lines = decodeLines(text);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[2], "TIMESTAMP_OF_LAST_CHANGE;2026-12-20");
    EXPECT_EQ(lines[5], "#Read from BACnet device 1050 at 127.0.0.1:47809");
    EXPECT_TRUE(lines[6].starts_with("#mandatory;mandatory;"));
    EXPECT_TRUE(lines[7].starts_with("# keyname;device obj.-instance;object-name;"));
    EXPECT_EQ(lines[8], "DEV1050;1050;\"BC-200; boiler\";8;1050;;;;;;;;;;;");
    EXPECT_EQ(lines[9], "AI1;1050;Flow temperature;0;1;Boiler flow;;;;N;;;;;62;");
    EXPECT_EQ(lines.size(), 9u + 7u);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_EQ(text[i - 1], '\r') << "a line end without CR at " << i;
        }
    }
}

TEST(DeviceEde, SavesAtomicallyAndLoadsBack)
{
    TestFolder folder;
    const auto file = folder.path() / "BC-200.csv";
    folder.write("BC-200.csv", "old");
    ASSERT_TRUE(saveDeviceEde(file, boilerController(), kAddress, "2026-12-20"));
    EXPECT_EQ(loadEdeFile(file).objects.size(), 7u);
    // A folder in the way is refused and left as it is.
    const IoResult refused = saveDeviceEde(folder.path(), boilerController(), kAddress, "2026-12-20");
    EXPECT_FALSE(refused);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

} // namespace
} // namespace tessera
