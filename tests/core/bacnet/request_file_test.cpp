#include "core/bacnet/request_file.h"

#include <gtest/gtest.h>

#include "core/bacnet/request_columns.h"
#include "core/base/atomic_file.h"
#include "test_folder.h"

namespace tessera {
namespace {

using W = WriteColumn;

TEST(RequestFile, BothSectionsLoadWithTheWindowsDefaults)
{
    TestFolder folder;
    const auto file = folder.write("BACnet_Master_Access.xml",
                                   "<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"10.0.0.5\"/>"
                                   "</BACnet_Read><BACnet_Write><row Object_Type=\"Analog Value\"/></BACnet_Write>"
                                   "</BACnet_Master_Access>");
    const RequestTablesLoad loaded = loadRequestTables(file);
    EXPECT_EQ(loaded.read.cell(0, ReadColumn::Address), "10.0.0.5");
    EXPECT_EQ(loaded.read.cell(0, ReadColumn::Enable), "Y");
    EXPECT_EQ(loaded.read.cell(0, ReadColumn::EnableDestination), "N");
    for (W column : {W::EnableDestination, W::OnChange, W::OnTimer}) EXPECT_EQ(loaded.write.cell(0, column), "N");
    EXPECT_EQ(loaded.write.cell(0, W::ObjectType), "Analog Value");
    EXPECT_EQ(loaded.write.cell(1, W::OnChange), "");
}

TEST(RequestFile, TheKeyColumnFollowsTheBacnetType)
{
    TestFolder folder;
    const auto file = folder.path() / "BACnet_Master_Access.xml";
    TextTable read = makeTable(kReadRequestColumns);
    TextTable write = makeTable(kWriteRequestColumns);
    // A row with an object type but no address is in use only for another type.
    read.setCell(0, static_cast<std::size_t>(ReadColumn::ObjectType), "Analog Input");

    ASSERT_TRUE(saveRequestTables(file, 0, read, write).ok());
    EXPECT_EQ(readWholeFile(file), std::optional<std::string>("<BACnet_Master_Access><BACnet_Read/><BACnet_Write/>"
                                                              "</BACnet_Master_Access><!--SW_VERSION = 1.001-->"));
    ASSERT_TRUE(saveRequestTables(file, 2, read, write).ok());
    const RequestTablesLoad loaded = loadRequestTables(file);
    EXPECT_EQ(loaded.read, read);
    EXPECT_EQ(loaded.write, write);
}

TEST(RequestFile, EveryRowInUseIsStoredWithEveryAttributeAsTyped)
{
    TestFolder folder;
    const auto file = folder.path() / "BACnet_Master_Access.xml";
    TextTable read = makeTable(kReadRequestColumns);
    TextTable write = makeTable(kWriteRequestColumns);
    // A request typed below an empty row is kept, without the gap; blanks stay.
    read.setCell(0, static_cast<std::size_t>(ReadColumn::Address), "10.0.0.1");
    read.setCell(2, static_cast<std::size_t>(ReadColumn::Address), " 10.0.0.3");
    read.setCell(2, static_cast<std::size_t>(ReadColumn::Enable), "N");
    read.setCell(2, static_cast<std::size_t>(ReadColumn::Mnemonic), "Boiler & pump ");
    write.setCell(1, static_cast<std::size_t>(W::Address), "7");

    ASSERT_TRUE(saveRequestTables(file, 1, read, write).ok());
    EXPECT_EQ(readWholeFile(file),
              std::optional<std::string>(
                  "<BACnet_Master_Access><BACnet_Read>"
                  "<row Enable=\"Y\" IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"\" Instance=\"\" Property=\"\" "
                  "NumByte=\"\" Enable_Destination=\"\" Destination_Network=\"\" Destination_Length=\"\" "
                  "Destination_Address=\"\" PollTime=\"\" MaxError=\"\" Position=\"\" StartBit=\"\" Mnemonic=\"\"/>"
                  "<row Enable=\"N\" IP_Address_Slave_ID=\" 10.0.0.3\" Object_Type=\"\" Instance=\"\" Property=\"\" "
                  "NumByte=\"\" Enable_Destination=\"\" Destination_Network=\"\" Destination_Length=\"\" "
                  "Destination_Address=\"\" PollTime=\"\" MaxError=\"\" Position=\"\" StartBit=\"\" "
                  "Mnemonic=\"Boiler &amp; pump \"/>"
                  "</BACnet_Read><BACnet_Write>"
                  "<row Enable=\"Y\" IP_Address_Slave_ID=\"7\" Object_Type=\"\" Data_Type=\"\" Instance=\"\" "
                  "Property=\"\" Priority=\"\" NumByte=\"\" Enable_Destination=\"\" Destination_Network=\"\" "
                  "Destination_Length=\"\" Destination_Address=\"\" OnChange=\"\" OnTimer=\"\" PollTime=\"\" "
                  "MaxError=\"\" Position=\"\" StartBit=\"\" Mnemonic=\"\"/>"
                  "</BACnet_Write></BACnet_Master_Access><!--SW_VERSION = 1.001-->"));
}

TEST(RequestFile, SectionsBeyondTheTableOrMissing)
{
    TestFolder folder;
    std::string xml = "<BACnet_Master_Access><BACnet_Read>";
    for (int i = 0; i < 515; ++i) xml += "<row IP_Address_Slave_ID=\"" + std::to_string(i) + "\"/>";
    const auto file = folder.write("BACnet_Master_Access.xml", xml + "</BACnet_Read></BACnet_Master_Access>");
    const RequestTablesLoad loaded = loadRequestTables(file);
    EXPECT_EQ(loaded.readRows.beyond, 3u);
    EXPECT_EQ(loaded.read.cell(511, ReadColumn::Address), "511");
    // No BACnet_Write: an empty write table.
    EXPECT_EQ(loaded.writeRows.beyond, 0u);
    EXPECT_EQ(loaded.write, makeTable(kWriteRequestColumns));
}

} // namespace
} // namespace tessera
