#include <gtest/gtest.h>

#include "cli_run.h"
#include "configuration_writer.h"
#include "memory_map_configuration.h"
#include "test_folder.h"

namespace tessera::cli {
namespace {

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(MemoryMapCommand, PrintsTheOverlapsRoutesUnfedReadersAndFreeBytes)
{
    TestFolder folder;
    testing::writeMemoryMapConfiguration(folder.path());
    const CliRun result = run({"memory-map", folder.path().string()});
    EXPECT_EQ(result.code, 0) << result.err;
    for (const char* line : {
             "Positions:\n  10..13: read row 1: 192.168.0.20 Analog Input 3\n",
             "Overlaps:\n"
             "  12: read row 1: 192.168.0.20 Analog Input 3, byte 3; receive row 1: CAN 0x181 byte 1\n"
             "  13: read row 1: 192.168.0.20 Analog Input 3, byte 4; receive row 1: CAN 0x181 byte 2\n",
             "Routes:\n"
             "  11: transmit row 1: CAN 0x201 byte 1 <- read row 1: 192.168.0.20 Analog Input 3, byte 2\n"
             "  14: write row 1: 192.168.0.30 Analog Value 7, byte 1 <- receive row 1: CAN 0x181 byte 3\n"
             "  15: write row 1: 192.168.0.30 Analog Value 7, byte 2 <- receive row 1: CAN 0x181 byte 4\n",
             "Read but never written:\n  300: transmit row 1: CAN 0x201 byte 2\n",
             "Beyond 1439:\n  1440..1441: read row 2: 192.168.0.20 Analog Input 4, bytes 3..4\n",
             "Free bytes: 1431\n",
         }) {
        EXPECT_TRUE(contains(result.out, line)) << line << "\nnot in\n" << result.out;
    }
}

TEST(MemoryMapCommand, RefusesWhatIsNotAConfigurationItCanRead)
{
    TestFolder folder;
    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row");
    const struct {
        std::vector<std::string> arguments;
        int code;
        std::string err;
    } cases[] = {
        {{"memory-map"}, 64, "usage: tessera-cli memory-map DIR [--json]\n"},
        {{"memory-map", folder.path().string(), "--xml"}, 64, "usage: tessera-cli memory-map DIR [--json]\n"},
        {{"memory-map", (folder.path() / "none").string()}, 66, "is not a configuration folder"},
        {{"memory-map", folder.path().string(), "--json"}, 2, "CAN_Send_Frames.xml"},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.code, c.code) << c.arguments.back();
        EXPECT_TRUE(contains(result.err, c.err)) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace tessera::cli
