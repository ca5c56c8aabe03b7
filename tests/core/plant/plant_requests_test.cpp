#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/configuration/stored_tables.h"
#include "core/language/string_table.h"
#include "core/plant/plant_requests.h"
#include "hex_bytes.h"
#include "image_test_support.h"

namespace tessera::testing {
namespace {

Attributes read(std::string device, std::string type, std::string instance, std::string enable = "Y")
{
    return {{"Enable", enable},
            {"IP_Address_Slave_ID", device},
            {"Object_Type", type},
            {"Instance", instance},
            {"Property", "Present Value (85)"},
            {"NumByte", "4"},
            {"PollTime", "1000"},
            {"Position", "0"},
            {"StartBit", "0"}};
}

Attributes routed(Attributes row, std::string network, std::string length, std::string address)
{
    row.insert(row.end(), {{"Enable_Destination", "Y"},
                           {"Destination_Network", network},
                           {"Destination_Length", length},
                           {"Destination_Address", address}});
    return row;
}

std::vector<PlantRequest> requestsOf(const std::vector<Attributes>& reads, const std::vector<Attributes>& writes,
                                     std::string_view map = "", std::string type = "0")
{
    const TestFolder folder;
    folder.write("ParGen.xml", elementsXml("Par_Gen", {{"BACnet_Master_Type", type}}));
    folder.write("BACnet_Master_Access.xml", accessXml(reads, writes));
    const PlantTablesRead tables = plantTables(ConfigurationFiles::in(folder.path()));
    EXPECT_FALSE(tables.error);
    const auto entries = parseAddressMap(map);
    EXPECT_TRUE(std::holds_alternative<std::vector<AddressMapEntry>>(entries));
    return plantRequests(*tables.tables, std::get<std::vector<AddressMapEntry>>(entries));
}

// Each enabled request is asked as its record says: the device's address at
// the BACnet/IP port, or where the address map sends it; with En Dest the
// destination in the NPDU as the converter puts it there.
TEST(PlantRequests, AsksWhatTheRecordSays)
{
    const auto requests =
        requestsOf({read("192.168.10.50", "Analog Input", "3"), read("192.168.10.51", "Analog Input", "4", "N"),
                    routed(read("192.168.10.60", "Binary Input", "2"), "5", "1", "7")},
                   {{{"Enable", "Y"},
                     {"IP_Address_Slave_ID", "192.168.10.50"},
                     {"Object_Type", "Analog Value"},
                     {"Data_Type", "Real"},
                     {"Instance", "7"},
                     {"Property", "Present Value (85)"},
                     {"Priority", "8"},
                     {"NumByte", "4"},
                     {"OnTimer", "Y"},
                     {"PollTime", "500"},
                     {"Position", "100"},
                     {"StartBit", "0"}}},
                   "192.168.10.50=127.0.0.1:47809");
    ASSERT_EQ(requests.size(), 3u);

    const PlantRequest& first = requests[0];
    EXPECT_EQ(first.table, StoredTable::BacnetRead);
    EXPECT_EQ(first.row, 1u);
    EXPECT_EQ(first.label, "192.168.10.50 Analog Input 3");
    ASSERT_TRUE(first.question);
    EXPECT_EQ(endpointText(first.question->target.endpoint), "127.0.0.1:47809");
    EXPECT_FALSE(first.question->target.destination);
    EXPECT_FALSE(first.question->askCommandable);

    // Row 3 (row 2 is off): BI 2 on network 5, MAC 07, through the router at the device's address.
    const PlantRequest& behind = requests[1];
    EXPECT_EQ(behind.row, 3u);
    ASSERT_TRUE(behind.question);
    EXPECT_EQ(endpointText(behind.question->target.endpoint), "192.168.10.60:47808");
    EXPECT_EQ(routedDatagram(readPropertyApdu(0, behind.question->ref), *behind.question->target.destination),
              hexBytes("81 0A 00 16 01 24 00 05 01 07 FF 00 05 00 0C 0C 00 C0 00 02 19 55"));

    const PlantRequest& write = requests[2];
    EXPECT_EQ(write.table, StoredTable::BacnetWrite);
    EXPECT_TRUE(write.expected.write);
    EXPECT_EQ(write.expected.priority, 8);
    ASSERT_TRUE(write.question);
    EXPECT_TRUE(write.question->askCommandable);
    EXPECT_EQ(write.question->ref.property, 85u);
}

// What cannot be asked is said per row: an MS/TP slave without a host in
// the map, an address or destination that names no single device.
TEST(PlantRequests, SaysWhyARequestIsNotAsked)
{
    const StringTable strings;
    const auto ip = requestsOf({read("255.255.255.255", "Analog Input", "1"),
                                routed(read("192.168.10.60", "Analog Input", "1"), "65535", "1", "7")},
                               {});
    ASSERT_EQ(ip.size(), 2u);
    for (const PlantRequest& request : ip) {
        EXPECT_FALSE(request.question);
        EXPECT_EQ(formatMessage(plantProblems(request, {}).front(), strings),
                  "not asked: the address names no single device");
    }
    const auto mstp =
        requestsOf({read("5", "Analog Input", "1"), read("6", "Analog Input", "1")}, {}, "6=127.0.0.1", "1");
    ASSERT_EQ(mstp.size(), 2u);
    EXPECT_FALSE(mstp[0].question);
    EXPECT_THAT(formatMessage(mstp[0].notAsked, strings), ::testing::StartsWith("not asked: an MS/TP slave"));
    ASSERT_TRUE(mstp[1].question);
    EXPECT_EQ(endpointText(mstp[1].question->target.endpoint), "127.0.0.1:47808");
}

TEST(PlantRequests, ReadsTheAddressMap)
{
    const auto map = parseAddressMap(" 192.168.10.50=127.0.0.1:47809,5=127.0.0.1\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<AddressMapEntry>>(map));
    const auto& entries = std::get<std::vector<AddressMapEntry>>(map);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].ip, 0xC0A80A32u);
    EXPECT_EQ(endpointText(entries[0].endpoint), "127.0.0.1:47809");
    EXPECT_EQ(entries[1].slave, 5);
    EXPECT_EQ(entries[1].endpoint.port, 47808);

    const char* const wrong[] = {"192.168.10.50",          "255=127.0.0.1",     "x=127.0.0.1",
                                 "5=127.0.0.1:70000",      "5=255.255.255.255", "5=localhost",
                                 "5=127.0.0.1 5=127.0.0.2"};
    for (const char* text : wrong) {
        EXPECT_TRUE(std::holds_alternative<std::string>(parseAddressMap(text))) << text;
    }
}

} // namespace
} // namespace tessera::testing
