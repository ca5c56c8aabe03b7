#include "core/settings/par_gen_file.h"

#include <gtest/gtest.h>

#include "core/base/atomic_file.h"
#include "test_folder.h"

namespace tessera {
namespace {

// The file a new configuration gets on its first OK.
constexpr std::string_view kDefaultFile = "<Par_Gen>"
                                          "<BACnet_Master_Type>0</BACnet_Master_Type>"
                                          "<BACnet_Master_IP1>192</BACnet_Master_IP1>"
                                          "<BACnet_Master_IP2>168</BACnet_Master_IP2>"
                                          "<BACnet_Master_IP3>0</BACnet_Master_IP3>"
                                          "<BACnet_Master_IP4>10</BACnet_Master_IP4>"
                                          "<BACnet_Master_SM1>255</BACnet_Master_SM1>"
                                          "<BACnet_Master_SM2>255</BACnet_Master_SM2>"
                                          "<BACnet_Master_SM3>255</BACnet_Master_SM3>"
                                          "<BACnet_Master_SM4>0</BACnet_Master_SM4>"
                                          "<BACnet_Master_EN_GAT>0</BACnet_Master_EN_GAT>"
                                          "<BACnet_Master_GAT1>192</BACnet_Master_GAT1>"
                                          "<BACnet_Master_GAT2>168</BACnet_Master_GAT2>"
                                          "<BACnet_Master_GAT3>0</BACnet_Master_GAT3>"
                                          "<BACnet_Master_GAT4>1</BACnet_Master_GAT4>"
                                          "<BACnet_Master_Port>47808</BACnet_Master_Port>"
                                          "<BACnet_Master_IP_Device_Name>devicename1</BACnet_Master_IP_Device_Name>"
                                          "<BACnet_Master_Dev_Instance>0</BACnet_Master_Dev_Instance>"
                                          "<BACnet_Master_Ser_Baud>0</BACnet_Master_Ser_Baud>"
                                          "<BACnet_Master_Ser_Par>0</BACnet_Master_Ser_Par>"
                                          "<BACnet_Master_Ser_Device_Name>devicename1</BACnet_Master_Ser_Device_Name>"
                                          "<BACnet_Master_Ser_MAC_Address>0</BACnet_Master_Ser_MAC_Address>"
                                          "<BACnet_Master_Ser_Max_Master>1</BACnet_Master_Ser_Max_Master>"
                                          "<BACnet_Master_Ser_Max_Info_Frames>1</BACnet_Master_Ser_Max_Info_Frames>"
                                          "<BACnet_Master_Ser_Dev_Instance>0</BACnet_Master_Ser_Dev_Instance>"
                                          "<CAN_Baudrate>9</CAN_Baudrate>"
                                          "</Par_Gen>"
                                          "<!--SW_VERSION = 1.001-->";

std::string readBack(const std::filesystem::path& file)
{
    return readWholeFile(file).value_or("<unreadable>");
}

ParGenLoad loadText(const TestFolder& folder, std::string_view xml)
{
    return loadParGen(folder.write("ParGen.xml", xml));
}

TEST(ParGenFile, AMissingFileGivesTheDefaultsOfANewConfiguration)
{
    TestFolder folder;
    const ParGenLoad load = loadParGen(folder.path() / "ParGen.xml");
    EXPECT_EQ(load.status, XmlLoadStatus::Missing);
    EXPECT_FALSE(load.error.has_value());

    const ParGen& r = load.record;
    EXPECT_EQ(r.listIndex(ParGenField::BacnetMasterType), 0);
    EXPECT_EQ(r.octets(ParGenField::Ip1), (std::array<std::string, 4>{"192", "168", "0", "10"}));
    EXPECT_EQ(r.octets(ParGenField::Sm1), (std::array<std::string, 4>{"255", "255", "255", "0"}));
    EXPECT_FALSE(r.isSet(ParGenField::EnGat));
    EXPECT_EQ(r.octets(ParGenField::Gat1), (std::array<std::string, 4>{"192", "168", "0", "1"}));
    EXPECT_EQ(r.stored(ParGenField::Port), "47808");
    EXPECT_EQ(r.stored(ParGenField::IpDeviceName), "devicename1");
    EXPECT_EQ(r.stored(ParGenField::DevInstance), "0");
    EXPECT_EQ(kSerialBaudItems[static_cast<std::size_t>(r.listIndex(ParGenField::SerBaud))], "1200");
    EXPECT_EQ(kParityItems[static_cast<std::size_t>(r.listIndex(ParGenField::SerPar))], "NONE");
    EXPECT_EQ(r.stored(ParGenField::SerDeviceName), "devicename1");
    EXPECT_EQ(r.stored(ParGenField::SerMacAddress), "0");
    EXPECT_EQ(r.stored(ParGenField::SerMaxMaster), "1");
    EXPECT_EQ(r.stored(ParGenField::SerMaxInfoFrames), "1");
    EXPECT_EQ(r.stored(ParGenField::SerDevInstance), "0");
    EXPECT_EQ(kCanBaudItems[static_cast<std::size_t>(r.listIndex(ParGenField::CanBaudrate))], "1000K");
}

TEST(ParGenFile, DefaultsAreWrittenInTableOrderWithTheVersionComment)
{
    TestFolder folder;
    const auto file = folder.path() / "ParGen.xml";
    ASSERT_TRUE(saveParGen(file, ParGen{}).ok());
    EXPECT_EQ(readBack(file), kDefaultFile);
    EXPECT_EQ(loadParGen(file).record, ParGen{});
}

TEST(ParGenFile, ElementsInAnyOrderUnderAnyRootAreReadAndRewrittenInTableOrder)
{
    TestFolder folder;
    const auto file = folder.path() / "ParGen.xml";
    folder.write("ParGen.xml", "<Settings>"
                               "<CAN_Baudrate>5</CAN_Baudrate>"
                               "<Unknown>7</Unknown>"
                               "<BACnet_Master_Ser_Dev_Instance>77</BACnet_Master_Ser_Dev_Instance>"
                               "<BACnet_Master_IP4>0x1F</BACnet_Master_IP4>"
                               "<BACnet_Master_Type>1</BACnet_Master_Type>"
                               "<BACnet_Master_Port> 5</BACnet_Master_Port>"
                               "<BACnet_Master_IP4>99</BACnet_Master_IP4>"
                               "</Settings><!--SW_VERSION = 0.9-->");
    const ParGenLoad load = loadParGen(file);
    ASSERT_EQ(load.status, XmlLoadStatus::Loaded);
    ParGen expected;
    expected.setStored(ParGenField::CanBaudrate, std::to_string(5));
    expected.setStored(ParGenField::SerDevInstance, "77");
    expected.setStored(ParGenField::Ip4, "0x1F"); // the first element of a name counts
    expected.setStored(ParGenField::BacnetMasterType, std::to_string(1));
    expected.setStored(ParGenField::Port, " 5");
    EXPECT_EQ(load.record, expected);

    ASSERT_TRUE(saveParGen(file, load.record).ok());
    std::string rewritten(kDefaultFile);
    auto replace = [&](std::string_view from, std::string_view to) {
        rewritten.replace(rewritten.find(from), from.size(), to);
    };
    replace("<BACnet_Master_Type>0<", "<BACnet_Master_Type>1<");
    replace("<BACnet_Master_IP4>10<", "<BACnet_Master_IP4>0x1F<");
    replace("<BACnet_Master_Port>47808<", "<BACnet_Master_Port> 5<");
    replace("<BACnet_Master_Ser_Dev_Instance>0<", "<BACnet_Master_Ser_Dev_Instance>77<");
    replace("<CAN_Baudrate>9<", "<CAN_Baudrate>5<");
    EXPECT_EQ(readBack(file), rewritten);
}

TEST(ParGenFile, TheFirstNodeIsTheRootEvenWhenItIsAComment)
{
    TestFolder folder;
    const ParGenLoad load = loadText(folder, "<!-- hand edited --><Par_Gen><CAN_Baudrate>5</CAN_Baudrate></Par_Gen>");
    EXPECT_EQ(load.status, XmlLoadStatus::Loaded);
    EXPECT_EQ(load.record, ParGen{});
}

TEST(ParGenFile, MissingElementsTakeTheirDefaultsAndEmptyTextsStayEmpty)
{
    TestFolder folder;
    const ParGenLoad load = loadText(folder, "<Par_Gen>"
                                             "<BACnet_Master_Type>1</BACnet_Master_Type>"
                                             "<BACnet_Master_Ser_Device_Name></BACnet_Master_Ser_Device_Name>"
                                             "<BACnet_Master_Ser_MAC_Address/>"
                                             "<BACnet_Master_Ser_Baud>6</BACnet_Master_Ser_Baud>"
                                             "</Par_Gen>");
    ParGen expected;
    expected.setStored(ParGenField::BacnetMasterType, std::to_string(1));
    expected.setStored(ParGenField::SerDeviceName, "");
    expected.setStored(ParGenField::SerMacAddress, "");
    expected.setStored(ParGenField::SerBaud, std::to_string(6));
    EXPECT_EQ(load.record, expected); // CAN_Baudrate among the missing: 1000K
}

struct ChoiceCase {
    const char* element;
    const char* text;
    ParGenField field;
    int expected;
};

TEST(ParGenFile, ListIndexesAndTheGatewayFlagFallBackToTheirDefaults)
{
    const ChoiceCase cases[] = {
        {"BACnet_Master_Type", "1", ParGenField::BacnetMasterType, 1},
        {"BACnet_Master_Type", " 1", ParGenField::BacnetMasterType, 1},
        {"BACnet_Master_Type", "0x1", ParGenField::BacnetMasterType, 1},
        {"BACnet_Master_Type", "1 ", ParGenField::BacnetMasterType, 0},
        {"BACnet_Master_Type", "2", ParGenField::BacnetMasterType, 0},
        {"BACnet_Master_Type", "-1", ParGenField::BacnetMasterType, 0},
        {"BACnet_Master_Type", "MS/TP", ParGenField::BacnetMasterType, 0},
        {"BACnet_Master_Ser_Baud", "7", ParGenField::SerBaud, 7},
        {"BACnet_Master_Ser_Baud", "8", ParGenField::SerBaud, 0},
        {"BACnet_Master_Ser_Par", "2", ParGenField::SerPar, 2},
        {"BACnet_Master_Ser_Par", "3", ParGenField::SerPar, 0},
        {"CAN_Baudrate", "0", ParGenField::CanBaudrate, 0},
        {"CAN_Baudrate", "3", ParGenField::CanBaudrate, 3},
        {"CAN_Baudrate", "10", ParGenField::CanBaudrate, 9},
        {"CAN_Baudrate", "", ParGenField::CanBaudrate, 9},
        {"CAN_Baudrate", "62.5K", ParGenField::CanBaudrate, 9},
        {"BACnet_Master_EN_GAT", "1", ParGenField::EnGat, 1},
        {"BACnet_Master_EN_GAT", "true", ParGenField::EnGat, 0},
        {"BACnet_Master_EN_GAT", "01", ParGenField::EnGat, 0},
        {"BACnet_Master_EN_GAT", " 1", ParGenField::EnGat, 0},
        {"BACnet_Master_EN_GAT", "", ParGenField::EnGat, 0},
    };
    TestFolder folder;
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " \"" + c.text + "\"");
        const std::string xml = std::string("<Par_Gen><") + c.element + ">" + c.text + "</" + c.element + "></Par_Gen>";
        const ParGen record = loadText(folder, xml).record;
        // The flag is stored as "1" or "0", a list as its index.
        EXPECT_EQ(record.stored(c.field), std::to_string(c.expected));
    }
}

TEST(ParGenFile, AnUnreadableFileIsReportedAndGivesTheDefaults)
{
    TestFolder folder;
    for (std::string_view xml : {"<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>", "", "just text"}) {
        SCOPED_TRACE(xml);
        const ParGenLoad load = loadText(folder, xml);
        EXPECT_TRUE(load.malformed());
        ASSERT_TRUE(load.error.has_value());
        EXPECT_NE(formatIoError(*load.error).find("at offset"), std::string::npos) << formatIoError(*load.error);
        EXPECT_EQ(load.record, ParGen{});
    }
}

TEST(ParGenFile, ValuesAreStoredAsTyped)
{
    TestFolder folder;
    const auto file = folder.path() / "ParGen.xml";
    ParGen record;
    record.setOctets(ParGenField::Ip1, {"010", " 5", "0x1F", "$ff"});
    record.setStored(ParGenField::EnGat, "1");
    record.setStored(ParGenField::Gat2, "abc");
    record.setStored(ParGenField::IpDeviceName, "Kessel <Nord> & \"1\"");
    record.setStored(ParGenField::SerDeviceName, "");
    record.setStored(ParGenField::SerPar, std::to_string(2));
    ASSERT_TRUE(saveParGen(file, record).ok());
    EXPECT_EQ(loadParGen(file).record, record);

    const std::string bytes = readBack(file);
    EXPECT_NE(bytes.find("<BACnet_Master_IP3>0x1F</BACnet_Master_IP3>"), std::string::npos);
    EXPECT_NE(bytes.find("<BACnet_Master_EN_GAT>1</BACnet_Master_EN_GAT>"), std::string::npos);
    EXPECT_NE(bytes.find("<BACnet_Master_Ser_Par>2</BACnet_Master_Ser_Par>"), std::string::npos);
}

TEST(ParGenFile, BlanksAndLineBreaksReadBackAsTyped)
{
    TestFolder folder;
    const auto file = folder.path() / "ParGen.xml";
    ParGen record;
    record.setStored(ParGenField::IpDeviceName, "   ");
    record.setStored(ParGenField::SerDeviceName, "a\rb\r\n");
    record.setStored(ParGenField::Port, "\t47808 ");
    ASSERT_TRUE(saveParGen(file, record).ok());
    EXPECT_EQ(loadParGen(file).record, record);
}

TEST(ParGenFile, AFailedWriteGivesTheSystemsReason)
{
    TestFolder folder;
    const IoResult saved = saveParGen(folder.path() / "no such folder" / "ParGen.xml", ParGen{});
    ASSERT_FALSE(saved.ok());
    EXPECT_FALSE(saved.error().reason.empty());
}

} // namespace
} // namespace tessera
