#include "cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "test_folder.h"

namespace tessera::cli {
namespace {

CliRun check(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {"check"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return run(all);
}

TEST(CheckCommand, AFolderWithoutFilesPasses)
{
    TestFolder folder;
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(CheckCommand, AValidParGenPasses)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>"
                               "<BACnet_Master_IP1>10</BACnet_Master_IP1></Par_Gen>");
    EXPECT_EQ(check({folder.path().string()}).code, 0);
}

TEST(CheckCommand, InMsTpModeTheEthernetUpdateAddressIsCheckedLikeTheWindowDoes)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>"
                               "<BACnet_Master_IP1>300</BACnet_Master_IP1></Par_Gen>");
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "ParGen.xml: Error BACnet!! IP Address 1 must be between 0 and 255\n");
}

TEST(CheckCommand, EveryFailedCheckIsOneLineInCheckOrder)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen>"
                               "<BACnet_Master_Dev_Instance>4194304</BACnet_Master_Dev_Instance>"
                               "<BACnet_Master_Port>10000</BACnet_Master_Port>"
                               "<BACnet_Master_IP4>300</BACnet_Master_IP4>"
                               "</Par_Gen>");
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "ParGen.xml: Error BACnet!! IP Address 4 must be between 0 and 255\n"
                       "ParGen.xml: Error BACnet!! PORT must be between 0 and 65535 and different from 10000\n"
                       "ParGen.xml: Error BACnet!! Device Instance must be between 0 and 4194303\n");
}

TEST(CheckCommand, MsTpMessages)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>"
                               "<BACnet_Master_Ser_Max_Master>0</BACnet_Master_Ser_Max_Master>"
                               "<BACnet_Master_Ser_Max_Info_Frames>101</BACnet_Master_Ser_Max_Info_Frames>"
                               "</Par_Gen>");
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "ParGen.xml: Error BACnet!! Max Master must be between 1 and 127\n"
                       "ParGen.xml: Error BACnet!! Max Info Frames must be between 1 and 100\n");
}

TEST(CheckCommand, AnUnreadableFileIsAProblemWithTheParsersMessage)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><CAN_Baudrate>9</CAN_Baudrate>");
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out.rfind("ParGen.xml: ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("at offset"), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

TEST(CheckCommand, FrameFilesGiveTheFirstMessageTheirWindowWouldShow)
{
    TestFolder folder;
    // Two bad rows: only the first is reported; a comment inside the root is no row.
    folder.write("CAN_Receive_Frames.xml",
                 "<Receive_Frames><!-- note --><row COBID=\"3000\" CAN_Type=\"2.0A (11 bits)\" "
                 "Dim=\"1\"/><row COBID=\"1\" Dim=\"9\"/></Receive_Frames>");
    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"1\" Dim=\"1\" OnTimer=\"y\" Time=\"-5\"/>");
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 1);
    const std::string receive = "CAN_Receive_Frames.xml: Error row 1!! CobID must be between 0 and 2047\n";
    EXPECT_EQ(run.out.substr(0, receive.size()), receive);
    EXPECT_EQ(run.out.rfind("CAN_Send_Frames.xml: ", receive.size()), receive.size()) << run.out;
    EXPECT_NE(run.out.find("at offset"), std::string::npos) << run.out;

    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"1\" Dim=\"1\" OnTimer=\"y\" Time=\"-5\"/>"
                                        "</Transmit_Frames>");
    EXPECT_EQ(check({folder.path().string()}).out,
              receive + "CAN_Send_Frames.xml: Error row 1!! Time must be between 0 and 100000000 milliseconds\n");
}

TEST(CheckCommand, BacnetRequestsAreCheckedForTheBacnetTypeOfParGen)
{
    TestFolder folder;
    // Row 2 is below a row the compiler leaves out and still checked.
    folder.write("BACnet_Master_Access.xml",
                 "<BACnet_Master_Access><BACnet_Read><row Enable=\"N\"/><row IP_Address_Slave_ID=\"10.0.0.300\"/>"
                 "</BACnet_Read><BACnet_Write/></BACnet_Master_Access>");
    CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "BACnet_Master_Access.xml: Select the BACnet Type in the \"Set Communication\" section\n"
                       "BACnet_Master_Access.xml: Error in Read, row 2!! IP Address is not correct\n");

    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
    folder.write("BACnet_Master_Access.xml",
                 "<BACnet_Master_Access><BACnet_Read/><BACnet_Write><row IP_Address_Slave_ID=\"255\"/>"
                 "</BACnet_Write></BACnet_Master_Access>");
    run = check({folder.path().string()});
    EXPECT_EQ(run.out, "BACnet_Master_Access.xml: Error in Write, row 1!! Slave ID must be between 0 and 254\n");
}

// The check of a stored file looks at every row the compiler takes, as the
// file holds it: what the window would show otherwise is refused.
TEST(CheckCommand, EveryRowTheCompilerTakesIsCheckedAsStored)
{
    const std::string request =
        "Enable=\"Y\" IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"Analog Input\" Instance=\"1\" "
        "Property=\"Present Value (85)\" NumByte=\"4\" PollTime=\"1000\" MaxError=\"0\" "
        "Position=\"0\" StartBit=\"0\"";
    const std::string frame = "COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" Byte1=\"5\"";
    const struct {
        const char* name;
        std::string file;
        std::string xml;
        std::string problem;
    } cases[] = {
        {"a request row without any attribute is compiled for device 0.0.0.0", "BACnet_Master_Access.xml",
         "<BACnet_Master_Access><BACnet_Read><row/></BACnet_Read></BACnet_Master_Access>",
         "Error in Read, row 1!! IP Address is not correct"},
        {"an empty Enable is compiled although the window shows it cleared", "BACnet_Master_Access.xml",
         "<BACnet_Master_Access><BACnet_Read><row " + request + "/>" +
             "<row Enable=\"\" Object_Type=\"nonsense\" Instance=\"-5\" NumByte=\"999\"/></BACnet_Read>"
             "</BACnet_Master_Access>",
         "Error in Read, row 2!! Enable is neither ticked nor cleared: tick or clear it"},
        {"a request at a Position the compiler reads as 464", "BACnet_Master_Access.xml",
         "<BACnet_Master_Access><BACnet_Read><row " +
             std::string(request).replace(request.find("Position=\"0\""), 12, "Position=\"66000\"") +
             "/></BACnet_Read></BACnet_Master_Access>",
         "Error in Read, row 1!! Position must be between 0 and 1436 for its NByte of 4"},
        {"a frame row without its CobID", "CAN_Receive_Frames.xml",
         "<Receive_Frames><row Dim=\"99\"/></Receive_Frames>",
         "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"a transmit frame without OnChange: shown ticked, compiled clear", "CAN_Send_Frames.xml",
         "<Transmit_Frames><row " + frame + "/></Transmit_Frames>",
         "Error row 1!! OnChange is missing from the file, and the window would show it otherwise than the converter "
         "reads it: set it in the window and save"},
        {"a 29-bit identifier of an empty Type", "CAN_Receive_Frames.xml",
         "<Receive_Frames><row COBID=\"0x18FF5001\" CAN_Type=\"\" Dim=\"1\"/></Receive_Frames>",
         "Error row 1!! Type must be 2.0A (11 bits) or 2.0B (29 bits)"},
        {"a frame enabled in small letters, which the compiler leaves out", "CAN_Receive_Frames.xml",
         "<Receive_Frames><row Enable=\"y\" " + frame + "/></Receive_Frames>",
         "Error row 1!! Enable is neither ticked nor cleared: tick or clear it"},
    };
    for (const auto& c : cases) {
        TestFolder folder;
        folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");
        folder.write(c.file, c.xml);
        const CliRun run = check({folder.path().string()});
        EXPECT_EQ(run.out, c.file + ": " + c.problem + "\n") << c.name;
        EXPECT_EQ(run.code, 1) << c.name;
    }
}

TEST(CheckCommand, AMissingFolderOrWrongArgumentsAreErrors)
{
    TestFolder folder;
    for (const auto& [arguments, code] : std::vector<std::pair<std::vector<std::string>, int>>{
             {{(folder.path() / "missing").string()}, 66}, {{}, 64}, {{folder.path().string(), "extra"}, 64}}) {
        const CliRun run = check(arguments);
        EXPECT_EQ(run.code, code);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(CheckCommand, ABacnetTypeTheCompilerRefusesIsAProblem)
{
    for (const auto& [type, problem] : std::vector<std::pair<std::string, std::string>>{
             {"7", "ParGen.xml: Error BACnet!! BACnet type must be between 0 and 2, the file holds 7\n"},
             {"-1", "ParGen.xml: Error BACnet!! BACnet type must be between 0 and 2, the file holds -1\n"},
             {"2", ""},
             {"x", ""}}) {
        TestFolder folder;
        folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>" + type + "</BACnet_Master_Type></Par_Gen>");
        const CliRun run = check({folder.path().string()});
        EXPECT_EQ(run.code, problem.empty() ? 0 : 1) << type;
        EXPECT_EQ(run.out, problem) << type;
    }
    // After the window's own checks, which run for BACnet/IP.
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>9</BACnet_Master_Type>"
                               "<BACnet_Master_Port>10000</BACnet_Master_Port></Par_Gen>");
    EXPECT_EQ(check({folder.path().string()}).out,
              "ParGen.xml: Error BACnet!! PORT must be between 0 and 65535 and different from 10000\n"
              "ParGen.xml: Error BACnet!! BACnet type must be between 0 and 2, the file holds 9\n");
}

TEST(CheckCommand, TheRequestFileIsReadThroughItsColumns)
{
    TestFolder folder;
    std::string rows;
    for (int i = 0; i < 514; ++i) rows += "<row IP_Address_Slave_ID=\"" + std::to_string(i) + "\"/>";
    folder.write("BACnet_Master_Access.xml",
                 "<BACnet_Master_Access><BACnet_Read>" + rows + "</BACnet_Read><BACnet_Write/></BACnet_Master_Access>");
    // Rows keyed by their object type: the window would not show these rows
    // as in use, but the compiler takes them.
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>2</BACnet_Master_Type></Par_Gen>");
    // An attribute twice in a row is found while the rows are read.
    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"1\" COBID=\"2\"/></Transmit_Frames>");
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "BACnet_Master_Access.xml: 2 rows of the BACnet Read section beyond the table's 512 were not "
                       "loaded; OK stores only the rows shown.\n"
                       "BACnet_Master_Access.xml: Error in Read, row 1!! Object Type is not correct. Select one from "
                       "the list\n"
                       "CAN_Send_Frames.xml: duplicate attribute COBID at offset 18\n");

    folder.write("BACnet_Master_Access.xml", "<BACnet_Master_Access><BACnet_Read>");
    EXPECT_EQ(check({folder.path().string()}).out.rfind("BACnet_Master_Access.xml: ", 0), 0u);
}

} // namespace
} // namespace tessera::cli

namespace tessera::cli {
namespace {

// The buses' load and rows that never act are warnings: the check still passes.
TEST(CheckCommand, WarnsOfTheBusLoadWithoutFailing)
{
    TestFolder folder;
    // 125K (item 5); 8 frames of 8 bytes every 10 ms: 8 x 135 x 100 = 108000 bit/s, 86.4 %; and one never sent.
    folder.write("ParGen.xml", "<Par_Gen><CAN_Baudrate>5</CAN_Baudrate></Par_Gen>");
    std::string rows;
    for (int i = 1; i <= 9; ++i) {
        rows += "<row Enable=\"Y\" COBID=\"" + std::to_string(0x100 + i) + "\" CAN_Type=\"2.0A (11 bits)\" Dim=\"8\" " +
                (i < 9 ? "OnChange=\"N\" OnTimer=\"Y\"" : "OnChange=\"N\" OnTimer=\"N\"") + " Time=\"10\"/>";
    }
    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames>" + rows + "</Transmit_Frames>");
    const CliRun run = check({folder.path().string()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "warning: The CAN bus load is above the 70 % advised for an industrial bus: 86.4 %\n"
                       "warning: transmit row 9: neither OnChange nor OnTimer, the frame is never sent\n");
}

} // namespace
} // namespace tessera::cli
