#include <gtest/gtest.h>

#include "core/image/bacnet_codes.h"
#include "core/image/bacnet_requests.h"
#include "image_test_support.h"

namespace tessera::testing {
namespace {

const std::string kIp = elementsXml("Par_Gen", {{"BACnet_Master_Type", "0"}});
const std::string kMstp = elementsXml("Par_Gen", {{"BACnet_Master_Type", "1"}});

std::string record(const CompileResult& result, std::size_t k, std::size_t offset = 0, std::size_t length = 48)
{
    return hexOf(result.bank2, 48 * k + offset, length);
}

CompileResult compileRows(const std::string& parGen, const std::vector<Attributes>& reads,
                          const std::vector<Attributes>& writes = {})
{
    TestFolder folder;
    return compileTexts(folder, {.parGen = parGen, .access = accessXml(reads, writes)});
}

const Attributes kReadRow = {{"Enable", "Y"},
                             {"IP_Address_Slave_ID", "192.168.0.20"},
                             {"Object_Type", "Analog Input"},
                             {"Instance", "3"},
                             {"Property", "Present Value (85)"},
                             {"NumByte", "4"},
                             {"Enable_Destination", "N"},
                             {"Destination_Network", ""},
                             {"Destination_Length", ""},
                             {"Destination_Address", ""},
                             {"PollTime", "1000"},
                             {"MaxError", ""},
                             {"Position", "10"},
                             {"StartBit", ""},
                             {"Mnemonic", "Outside temperature"}};

Attributes with(Attributes row, const Attributes& changes)
{
    for (const auto& [name, value] : changes) {
        bool replaced = false;
        for (auto& attribute : row) {
            if (attribute.first == name) {
                attribute.second = value;
                replaced = true;
            }
        }
        if (!replaced) row.push_back({name, value});
    }
    return row;
}

TEST(BACnetRequests, ReadRecordOverBACnetIp)
{
    const CompileResult result = compileRows(kIp, {kReadRow});
    ASSERT_EQ(result.bank2.size(), 48u);
    EXPECT_EQ(record(result, 0), "14 00 A8 C0 00 00 00 00 0C 00 00 04 02 00 00 00 55 00 00 00 00 00 0A 00 "
                                 "E8 03 00 00 03 00 00 00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 80 3F");
}

TEST(BACnetRequests, WriteRecordWithEveryField)
{
    const Attributes write = {{"Enable", "Y"},
                              {"IP_Address_Slave_ID", " 10.0.0.5 "},
                              {"Object_Type", "analog value"},
                              {"Data_Type", " Real "},
                              {"Instance", "0x3FFFFF"},
                              {"Property", "Present Value (85)"},
                              {"Priority", "16"},
                              {"NumByte", "4"},
                              {"Enable_Destination", "y"},
                              {"Destination_Network", "65535"},
                              {"Destination_Length", "1"},
                              {"Destination_Address", "200"},
                              {"OnChange", " Y"},
                              {"OnTimer", "Y"},
                              {"PollTime", "500"},
                              {"MaxError", "65535"},
                              {"Position", "1439"},
                              {"StartBit", "7"},
                              {"Mnemonic", "Set point"}};
    const CompileResult result = compileRows(kIp, {}, {write});
    EXPECT_EQ(record(result, 0), "05 00 00 0A 00 00 00 00 0F 04 10 04 12 07 02 00 55 00 02 00 FF FF 9F 05 "
                                 "F4 01 00 00 FF FF 3F 00 FF FF 01 C8 00 00 00 00 00 00 00 00 00 00 80 3F");
}

TEST(BACnetRequests, MstpSlaveIdAndOtherBankTypes)
{
    const CompileResult mstp = compileRows(kMstp, {with(kReadRow, {{"IP_Address_Slave_ID", "5"}})});
    EXPECT_EQ(record(mstp, 0, 0, 8), "05 00 00 00 00 00 00 00");
    EXPECT_EQ(record(mstp, 0, 12, 1), "04");

    struct Case {
        const char* parGenType;
        const char* address;
        const char* bytes;
        const char* flags;
    };
    const Case cases[] = {
        {"1", "300", "2C 00 00 00 00 00 00 00", "04"},          // low 8 bits
        {"1", "abc", "01 00 00 00 00 00 00 00", "04"},          // fallback 1
        {"1", " 5", "05 00 00 00 00 00 00 00", "04"},           // untrimmed, leading blank skipped
        {"2", "192.168.0.20", "00 00 00 00 00 00 00 00", "08"}, // network type 2: no address
        {"7", "192.168.0.20", "00 00 00 00 00 00 00 00", "00"}, // no network bit
    };
    for (const Case& c : cases) {
        const CompileResult result = compileRows(elementsXml("Par_Gen", {{"BACnet_Master_Type", c.parGenType}}),
                                                 {with(kReadRow, {{"IP_Address_Slave_ID", c.address}})});
        EXPECT_EQ(record(result, 0, 0, 8), c.bytes) << c.parGenType << " " << c.address;
        EXPECT_EQ(record(result, 0, 12, 1), c.flags) << c.parGenType << " " << c.address;
    }
}

TEST(BACnetRequests, DeviceAddressOverBACnetIp)
{
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"10.0.0.5", 0x0A000005},
        {" 192 . 168 . 0 . 20 ", 0xC0A80014},
        {"", 0},
        {"12345", 0}, // no dot
        {"1.2.3", 0},
        {"1.2.3.4.5", 0x01020300}, // a fourth dot: last part 0
        {"1.2.256.4", 0x01030004},
        {"255.255.255.255", 0xFFFFFFFF}, // 256 carries into the second octet
        {"a.2.3.4", 0x00020304},
        {"-1.0.0.0", 0xFF000000},
    };
    for (const Case& c : cases) EXPECT_EQ(getDeviceAddress(c.text, 0), c.value) << '"' << c.text << '"';
    EXPECT_EQ(getDeviceAddress("10.0.0.5", 3), 0u);
}

TEST(BACnetRequests, WritePollTimeOnlyOnTimer)
{
    const Attributes write = {{"Enable", "Y"}, {"IP_Address_Slave_ID", "10.0.0.5"}, {"PollTime", "500"}};
    const CompileResult result =
        compileRows(kIp, {},
                    {with(write, {{"OnTimer", "N"}}), with(write, {{"OnTimer", "Y"}, {"PollTime", ""}}),
                     with(write, {{"OnTimer", "y"}}), write});
    EXPECT_EQ(record(result, 0, 24, 4), "00 00 00 00");
    EXPECT_EQ(record(result, 1, 24, 4), "E8 03 00 00");
    EXPECT_EQ(record(result, 2, 24, 4), "F4 01 00 00");
    EXPECT_EQ(record(result, 3, 24, 4), "00 00 00 00");
}

TEST(BACnetRequests, EnableNSkipsTheRowAnythingElseCompilesIt)
{
    std::vector<Attributes> reads;
    for (const char* enable : {"n", "Y", " N ", "", "yes"}) reads.push_back(with(kReadRow, {{"Enable", enable}}));
    Attributes noEnable = kReadRow;
    noEnable.erase(noEnable.begin());
    reads.push_back(noEnable);
    const CompileResult result = compileRows(kIp, reads);
    EXPECT_EQ(result.bacnetRequestCount, 4u);
    EXPECT_EQ(result.bank2.size(), 4u * 48);
}

TEST(BACnetRequests, TwoReadsAndOneWriteGiveThreeRecordsInOrder)
{
    const CompileResult result =
        compileRows(kIp, {with(kReadRow, {{"Instance", "1"}}), with(kReadRow, {{"Instance", "2"}})},
                    {{{"IP_Address_Slave_ID", "10.0.0.5"}, {"Instance", "3"}}});
    ASSERT_EQ(result.bank2.size(), 144u);
    EXPECT_EQ(hexOf(result.bank1, 0x8000 + 0x104, 4), "03 00 00 00");
    EXPECT_EQ(hexOf(result.bank1, 0x8000 + 0x0FC, 4), "00 40 05 00");
    EXPECT_EQ(record(result, 0, 8, 1) + " " + record(result, 0, 28, 4), "0C 01 00 00 00");
    EXPECT_EQ(record(result, 1, 8, 1) + " " + record(result, 1, 28, 4), "0C 02 00 00 00");
    EXPECT_EQ(record(result, 2, 8, 1) + " " + record(result, 2, 28, 4), "0F 03 00 00 00");
}

TEST(BACnetRequests, Destinations)
{
    struct Case {
        const char* network;
        const char* length;
        const char* address;
        const char* bytes; // record bytes 32..43
    };
    const Case cases[] = {
        {"", "M3", "1, 2,300,4", "01 00 03 01 02 00 04 00 00 00 00 00"},
        {"5", "2", "4660", "05 00 02 12 34 00 00 00 00 00 00 00"},
        {"5", "6", "192.168.1.7:47808", "05 00 06 C0 A8 01 07 BA C0 00 00 00"},
        {"5", "6", "192.168.1.7", "05 00 06 00 00 00 00 00 00 00 00 00"}, // no port: bytes stay 0
        {"5", "1", "255", "05 00 01 FF 00 00 00 00 00 00 00 00"},
        {"5", "1", "x", "05 00 01 00 00 00 00 00 00 00 00 00"},
        {"5", "2", "", "05 00 02 00 01 00 00 00 00 00 00 00"}, // fallback 1
        {"5", "2", "0x123456", "05 00 02 34 56 00 00 00 00 00 00 00"},
        {"5", "m2", "10,20,", "05 00 02 0A 14 00 00 00 00 00 00 00"}, // a trailing comma adds no item
        {"5", "M2", ",20", "05 00 02 00 14 00 00 00 00 00 00 00"},    // an empty item keeps its place
        {"5", "M", "9", "05 00 01 09 00 00 00 00 00 00 00 00"},       // no count: 1
        {"5", "M8", "1,2,3,4,5,6,7,8", "05 00 08 01 02 03 04 05 06 07 08 00"},
        {"5", "3", "1.2.3.4:5", "05 00 03 01 02 03 04 00 05 00 00 00"},     // any other length: the IP form
        {"5", "257", "1", "05 00 01 01 00 00 00 00 00 00 00 00"},           // the length byte decides
        {"70000", "x", "1.2.3.4:5", "70 11 01 00 00 00 00 00 00 00 00 00"}, // not a number: length 1
    };
    for (const Case& c : cases) {
        const CompileResult result = compileRows(kIp, {with(kReadRow, {{"Destination_Network", c.network},
                                                                       {"Destination_Length", c.length},
                                                                       {"Destination_Address", c.address}})});
        EXPECT_EQ(record(result, 0, 32, 12), c.bytes) << c.length << " " << c.address;
        EXPECT_EQ(result.ignoredDestinationItems, 0u);
    }
}

TEST(BACnetRequests, DestinationItemsPastEightAreIgnoredAndCounted)
{
    const CompileResult result = compileRows(
        kIp, {with(kReadRow, {{"Destination_Length", "M8"}, {"Destination_Address", "1,2,3,4,5,6,7,8,9,10,x"}}),
              with(kReadRow, {{"Instance", "2"}})});
    EXPECT_EQ(record(result, 0, 32, 16), "01 00 08 01 02 03 04 05 06 07 08 00 00 00 80 3F");
    EXPECT_EQ(record(result, 1, 28, 4), "02 00 00 00"); // the next record is untouched
    EXPECT_EQ(result.ignoredDestinationItems, 3u);
}

TEST(BACnetRequests, CodesFromTexts)
{
    EXPECT_EQ(getPropertyCode(" present value (85) "), 85);
    EXPECT_EQ(getPropertyCode("Number of States (74)"), 74);
    EXPECT_EQ(getPropertyCode("1234"), 1234);
    EXPECT_EQ(getPropertyCode("Bogus"), 0);
    EXPECT_EQ(getObjectTypeCode("LIFE SAFETY ZONE"), 22);
    EXPECT_EQ(getObjectTypeCode("Positive Integer Value"), 48);
    EXPECT_EQ(getObjectTypeCode("130"), 130);
    EXPECT_EQ(getDataTypeCode("Object ID"), 12);
    EXPECT_EQ(getDataTypeCode("4"), 0);

    // Stored as u16 / u8: the low bits of what the text gives.
    const CompileResult result = compileRows(kIp, {with(kReadRow, {{"Property", "70000"}, {"Object_Type", "130"}})},
                                             {{{"IP_Address_Slave_ID", "1.1.1.1"}, {"Data_Type", "4"}}});
    EXPECT_EQ(record(result, 0, 16, 4), "70 11 82 00");
    EXPECT_EQ(record(result, 1, 9, 1), "00");
}

TEST(BACnetRequests, OddNumbersAreCutToTheirFields)
{
    const CompileResult result = compileRows(kIp, {with(kReadRow, {{"Instance", "4294967295"},
                                                                   {"NumByte", "-1"},
                                                                   {"PollTime", "abc"},
                                                                   {"MaxError", "70000"},
                                                                   {"Position", "0x10000"},
                                                                   {"StartBit", "9"}})});
    EXPECT_EQ(record(result, 0, 11, 1), "FF");
    EXPECT_EQ(record(result, 0, 13, 1), "09");
    EXPECT_EQ(record(result, 0, 20, 4), "70 11 00 00");
    EXPECT_EQ(record(result, 0, 24, 8), "E8 03 00 00 00 00 00 00"); // poll fallback 1000; instance 0
}

TEST(BACnetRequests, MissingSectionsAndHandCommentsGiveNoRows)
{
    TestFolder folder;
    const CompileResult onlyWrites = compileTexts(
        folder, {.access = "<BACnet_Master_Access><!-- hand note --><BACnet_Write><!-- not a row -->" +
                           rowXml({{"IP_Address_Slave_ID", "1.2.3.4"}}) + "</BACnet_Write></BACnet_Master_Access>"});
    EXPECT_EQ(onlyWrites.bacnetRequestCount, 1u);
    EXPECT_EQ(record(onlyWrites, 0, 0, 9), "04 03 02 01 00 00 00 00 0F");

    TestFolder other;
    EXPECT_EQ(compileTexts(other, {.access = "<Other/>"}).bank2.size(), 0u);
}

TEST(BACnetRequests, RowsPastTheTableAreLeftOutAndNamed)
{
    std::vector<Attributes> reads(600, kReadRow), writes;
    for (int i = 0; i < 600; ++i)
        writes.push_back({{"IP_Address_Slave_ID", "10.0.0.1"}, {"Instance", std::to_string(i)}});
    writes.insert(writes.begin() + 100, with(kReadRow, {{"Enable", "N"}})); // skipped rows are not counted
    const CompileResult result = compileRows(kIp, reads, writes);
    EXPECT_EQ(result.bacnetRequestCount, 1024u);
    EXPECT_EQ(result.bank2.size(), 1024u * 48);
    // Write rows 426 to 601 of their section, as the window would number them.
    ASSERT_EQ(result.rowsLeftOut.size(), 176u);
    EXPECT_EQ(result.rowsLeftOut.front(), (StoredRowRef{StoredTable::BacnetWrite, 426}));
    EXPECT_EQ(result.rowsLeftOut.back(), (StoredRowRef{StoredTable::BacnetWrite, 601}));
    EXPECT_FALSE(result.complete());
    EXPECT_EQ(hexOf(result.bank1, 0x8000 + 0x104, 4), "00 04 00 00");
    EXPECT_EQ(record(result, 1023, 8, 1) + " " + record(result, 1023, 28, 4), "0F A7 01 00 00"); // write 423
}

} // namespace
} // namespace tessera::testing
