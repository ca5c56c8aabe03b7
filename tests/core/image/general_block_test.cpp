#include <gtest/gtest.h>

#include "core/image/general_block.h"
#include "image_test_support.h"

namespace tessera::testing {
namespace {

std::string block(const CompileResult& result, std::size_t offset, std::size_t length)
{
    return hexOf(result.bank1, kGeneralBlockInBank1 + offset, length);
}

// The block of a configuration without any file, written out in full: every
// byte not listed here is zero.
struct ByteRun {
    std::size_t offset;
    const char* hex;
};
constexpr ByteRun kDefaultBlock[] = {
    {0x000, "48 E8 01 00"},                         // CAN 125000 bit/s
    {0x00C, "80 25 00 00"},                         // 9600
    {0x018, "01 00 00 00"},                         // 1
    {0x028, "C0 A8 00 0A FF FF FF 00 FF FF FF FF"}, // 192.168.0.10, 255.255.255.0, no gateway
    {0x034, "10 27 11 27 11 27"},                   // 10000, 10001, 10001
    {0x03C, "80 25 00 00"},                         // 9600
    {0x060, "00 00 10 01"},                         // flags
    {0x0C8, "00 00 06 00"},                         // 0x60000
    {0x0FC, "00 40 05 00"},                         // 0x54000
    {0x108, "0A 00 00 00"},                         // 10
    {0x12C, "80 25 00 00"},                         // MS/TP 9600 bit/s
    {0x138, "C0 BA"},                               // UDP 47808
    {0x140, "C0 A8 00 0B FF FF FF 00 FF FF FF FF"}, // fixed addresses
    {0x7FC, "7F 16 00 00"},                         // checksum 5759
};

TEST(GeneralBlock, EmptyConfigurationGivesTheDefaultBlockWithChecksum5759)
{
    TestFolder folder;
    const CompileResult result = compileTexts(folder, {});
    ASSERT_TRUE(result.compiled());
    ASSERT_EQ(result.bank1.size(), 34816u);

    std::vector<std::uint8_t> expected(kGeneralBlockSize, 0);
    for (const ByteRun& run : kDefaultBlock) {
        std::size_t i = run.offset;
        for (const char* p = run.hex; *p; p += p[2] ? 3 : 2)
            expected[i++] = static_cast<std::uint8_t>(std::stoi(std::string(p, 2), nullptr, 16));
    }
    EXPECT_EQ(block(result, 0, kGeneralBlockSize), hexOf(expected));
    EXPECT_EQ(result.bankType, 0);
}

TEST(GeneralBlock, BACnetIpWithoutGateway)
{
    TestFolder folder;
    const CompileResult result =
        compileTexts(folder, {.parGen = elementsXml("Par_Gen", {
                                                                   {"BACnet_Master_Type", "0"},
                                                                   {"BACnet_Master_IP1", "10"},
                                                                   {"BACnet_Master_IP2", "0"},
                                                                   {"BACnet_Master_IP3", "0"},
                                                                   {"BACnet_Master_IP4", "300"},
                                                                   {"BACnet_Master_EN_GAT", "0"},
                                                                   {"BACnet_Master_GAT1", "10"},
                                                                   {"BACnet_Master_GAT2", "0"},
                                                                   {"BACnet_Master_GAT3", "0"},
                                                                   {"BACnet_Master_GAT4", "1"},
                                                                   {"BACnet_Master_Port", "0xBAC1"},
                                                                   {"BACnet_Master_IP_Device_Name", "Gateway"},
                                                                   {"BACnet_Master_Dev_Instance", "4194303"},
                                                                   {"BACnet_Master_Ser_Device_Name", "Serial"},
                                                                   {"BACnet_Master_Ser_Dev_Instance", "77"},
                                                                   {"CAN_Baudrate", "3"},
                                                               })});
    EXPECT_EQ(result.bankType, 0);
    EXPECT_EQ(block(result, 0x000, 4), "24 F4 00 00");                          // 62500
    EXPECT_EQ(block(result, 0x028, 12), "0A 00 00 2C FF FF FF 00 FF FF FF FF"); // octet 300 keeps 44
    EXPECT_EQ(block(result, 0x050, 16), "47 61 74 65 77 61 79 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(block(result, 0x060, 4), "04 00 10 01");
    EXPECT_EQ(block(result, 0x100, 3), "00 01 01"); // MAC 0, Max Master 1, Max Info Frames 1 from their fallbacks
    EXPECT_EQ(block(result, 0x12C, 4), "80 25 00 00");
    EXPECT_EQ(block(result, 0x138, 2), "C1 BA");
    EXPECT_EQ(block(result, 0x13C, 4), "FF FF 3F 00");
}

TEST(GeneralBlock, GatewayIsKeptForAnyTextButZero)
{
    for (const char* enabled : {"1", "true", ""}) {
        TestFolder folder;
        const CompileResult result =
            compileTexts(folder, {.parGen = elementsXml("Par_Gen", {{"BACnet_Master_EN_GAT", enabled},
                                                                    {"BACnet_Master_GAT1", "10"},
                                                                    {"BACnet_Master_GAT2", "0"},
                                                                    {"BACnet_Master_GAT4", "254"}})});
        EXPECT_EQ(block(result, 0x030, 4), "0A 00 00 FE") << enabled; // GAT3 falls back to 0
    }
    TestFolder folder;
    const CompileResult missing =
        compileTexts(folder, {.parGen = elementsXml("Par_Gen", {{"BACnet_Master_GAT1", "10"}})});
    EXPECT_EQ(block(missing, 0x030, 4), "FF FF FF FF");
}

TEST(GeneralBlock, MstpTakesTheSerialNameAndInstanceAndKeepsTheEthernetAddress)
{
    TestFolder folder;
    const CompileResult result =
        compileTexts(folder, {.parGen = elementsXml("Par_Gen", {{"BACnet_Master_Type", "1"},
                                                                {"BACnet_Master_IP1", "172"},
                                                                {"BACnet_Master_IP2", "16"},
                                                                {"BACnet_Master_IP3", "5"},
                                                                {"BACnet_Master_IP4", "9"},
                                                                {"BACnet_Master_IP_Device_Name", "IP name"},
                                                                {"BACnet_Master_Dev_Instance", "1"},
                                                                {"BACnet_Master_Ser_Baud", "7"},
                                                                {"BACnet_Master_Ser_Par", "2"},
                                                                {"BACnet_Master_Ser_Device_Name", "MSTP"},
                                                                {"BACnet_Master_Ser_MAC_Address", "127"},
                                                                {"BACnet_Master_Ser_Max_Master", "0"},
                                                                {"BACnet_Master_Ser_Max_Info_Frames", "300"},
                                                                {"BACnet_Master_Ser_Dev_Instance", "0x1234"}})});
    EXPECT_EQ(result.bankType, 1);
    EXPECT_EQ(block(result, 0x028, 4), "AC 10 05 09");
    EXPECT_EQ(block(result, 0x050, 5), "4D 53 54 50 00");
    EXPECT_EQ(block(result, 0x060, 4), "00 20 10 01");
    EXPECT_EQ(block(result, 0x100, 4), "7F 00 2C 00");
    EXPECT_EQ(block(result, 0x12C, 4), "00 C2 01 00"); // 115200
    EXPECT_EQ(block(result, 0x132, 2), "02 00");
    EXPECT_EQ(block(result, 0x13C, 4), "34 12 00 00");
    EXPECT_EQ(block(result, 0x000, 4), "40 42 0F 00"); // no CAN_Baudrate: 1000000
}

TEST(GeneralBlock, CanBitRateWithoutParGenIs125000AndWithoutItsElement1000000)
{
    TestFolder none;
    EXPECT_EQ(block(compileTexts(none, {}), 0x000, 4), "48 E8 01 00");

    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {{nullptr, "40 42 0F 00"}, {"0", "10 27 00 00"},  {"3", "24 F4 00 00"},  {"9", "40 42 0F 00"},
                          {"12", "40 42 0F 00"},    {"-1", "40 42 0F 00"}, {"abc", "40 42 0F 00"}};
    for (const Case& c : cases) {
        TestFolder folder;
        const Attributes elements = c.text ? Attributes{{"CAN_Baudrate", c.text}} : Attributes{};
        EXPECT_EQ(block(compileTexts(folder, {.parGen = elementsXml("Par_Gen", elements)}), 0x000, 4), c.bytes)
            << (c.text ? c.text : "missing");
    }
}

TEST(GeneralBlock, MstpBitRateByIndex)
{
    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case cases[] = {{nullptr, "80 25 00 00"}, {"0", "B0 04 00 00"}, {"7", "00 C2 01 00"}, {"8", "80 25 00 00"}};
    for (const Case& c : cases) {
        TestFolder folder;
        const Attributes elements = c.text ? Attributes{{"BACnet_Master_Ser_Baud", c.text}} : Attributes{};
        EXPECT_EQ(block(compileTexts(folder, {.parGen = elementsXml("Par_Gen", elements)}), 0x12C, 4), c.bytes)
            << (c.text ? c.text : "missing");
    }
}

TEST(GeneralBlock, DeviceName)
{
    struct Case {
        const char* name; // nullptr: element missing
        const char* bytes;
    };
    const Case cases[] = {
        {nullptr, "64 65 76 69 63 65 6E 61 6D 65 31 00 00 00 00 00"},                    // "devicename1"
        {"", "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},                         // empty stays empty
        {"   ", "20 20 20 00 00 00 00 00 00 00 00 00 00 00 00 00"},                      // blanks are a name
        {"ABCDEFGHIJKLMNOPQRST", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 00"},     // first 15 kept
        {"Caf\xC3\xA9 \xE2\x82\xAC", "43 61 66 E9 20 AC 00 00 00 00 00 00 00 00 00 00"}, // low 8 bits of UTF-16
    };
    for (const Case& c : cases) {
        TestFolder folder;
        const Attributes elements = c.name ? Attributes{{"BACnet_Master_IP_Device_Name", c.name}} : Attributes{};
        EXPECT_EQ(block(compileTexts(folder, {.parGen = elementsXml("Par_Gen", elements)}), 0x050, 16), c.bytes)
            << (c.name ? c.name : "missing");
    }
}

TEST(GeneralBlock, OtherNetworkTypes)
{
    struct Case {
        const char* type;
        std::int32_t bankType;
        const char* flags;
    };
    const Case cases[] = {
        {"2", 2, "00 02 10 01"}, {"7", 7, "00 00 10 01"}, {"-1", -1, "00 00 10 01"}, {"x", 0, "04 00 10 01"}};
    for (const Case& c : cases) {
        TestFolder folder;
        const CompileResult result =
            compileTexts(folder, {.parGen = elementsXml("Par_Gen", {{"BACnet_Master_Type", c.type}})});
        EXPECT_EQ(result.bankType, c.bankType) << c.type;
        EXPECT_EQ(block(result, 0x060, 4), c.flags) << c.type;
    }
}

TEST(GeneralBlock, ARootThatIsNotAnElementGivesTheFallbacksOfAnExistingFile)
{
    TestFolder folder;
    const CompileResult result = compileTexts(folder, {.parGen = "<!-- hand note --><Par_Gen/>"});
    EXPECT_EQ(result.bankType, 0);
    EXPECT_EQ(block(result, 0x000, 4), "40 42 0F 00");
    EXPECT_EQ(block(result, 0x060, 4), "04 00 10 01");
}

TEST(GeneralBlock, ChecksumCoversTheBlockAndTheFrameCountButNotTheFrames)
{
    const std::string frameA = rowsXml("Receive_Frames", {{{"COBID", "1"}, {"Dim", "1"}, {"Byte1", "5"}}});
    const std::string frameB = rowsXml("Receive_Frames", {{{"COBID", "2"}, {"Dim", "2"}, {"Byte1", "9"}}});
    const std::string twoFrames =
        rowsXml("Receive_Frames", {{{"COBID", "2"}, {"Dim", "2"}}, {{"COBID", "3"}, {"Dim", "2"}}});
    TestFolder a, b, c;
    const CompileResult one = compileTexts(a, {.receive = frameA});
    const CompileResult changed = compileTexts(b, {.receive = frameB});
    const CompileResult two = compileTexts(c, {.receive = twoFrames});
    EXPECT_NE(hexOf(one.bank1, 0, 32), hexOf(changed.bank1, 0, 32));
    EXPECT_EQ(block(one, 0x7FC, 4), block(changed, 0x7FC, 4));
    EXPECT_EQ(block(one, 0x7FC, 4), "80 16 00 00"); // 5759 + 1 frame
    EXPECT_EQ(block(two, 0x7FC, 4), "81 16 00 00");
}

} // namespace
} // namespace tessera::testing
