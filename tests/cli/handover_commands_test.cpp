#include "cli_run.h"

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "test_folder.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kReceive =
    "<Receive_Frames><row Enable=\"Y\" COBID=\"0x181\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" TimeOut=\"0\" "
    "Byte1=\"5\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" "
    "Mnemonic=\"Pump; &quot;P1&quot;\"/></Receive_Frames>";

TEST(ExportCommand, WritesTheTableAsSpreadsheetCsv)
{
    TestFolder folder;
    folder.write("CAN_Receive_Frames.xml", kReceive);
    const std::string expected = "\xEF\xBB\xBF"
                                 "Enable;CobID;Type;Dimension;TimeOut;Byte1;Byte2;Byte3;Byte4;Byte5;Byte6;Byte7;"
                                 "Byte8;Mnemonic\r\n"
                                 "Y;0x181;2.0A (11 bits);1;0;5;;;;;;;;\"Pump; \"\"P1\"\"\"\r\n";
    const CliRun toOut = run({"export", folder.path().string(), "receive"});
    EXPECT_EQ(toOut.code, 0) << toOut.err;
    EXPECT_EQ(toOut.out, expected);

    const std::filesystem::path file = folder.path() / "receive.csv";
    const CliRun toFile = run({"export", folder.path().string(), "receive", file.string()});
    EXPECT_EQ(toFile.code, 0) << toFile.err;
    EXPECT_EQ(readWholeFile(file), expected);
}

TEST(ExportCommand, TheAddressColumnIsTitledByTheBacnetType)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
    const CliRun result = run({"export", folder.path().string(), "write"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out.substr(0, 25), "\xEF\xBB\xBF"
                                        "Enable;Slave ID;Object");
}

TEST(ExportCommand, WrongArgumentsAndUnreadableFilesAreErrors)
{
    TestFolder folder;
    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row");
    struct Case {
        std::vector<std::string> arguments;
        int code;
        const char* error;
    };
    const Case cases[] = {
        {{"export", folder.path().string()}, 64, "usage: tessera-cli export DIR"},
        {{"export", folder.path().string(), "frames"}, 64, "unknown table \"frames\""},
        {{"export", (folder.path() / "missing").string(), "read"}, 66, "is not a folder"},
        {{"export", folder.path().string(), "transmit"}, 2, "cannot read"},
        {{"export", folder.path().string(), "read", (folder.path() / "no" / "x.csv").string()}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.code, c.code) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
}

TEST(ReportCommand, PrintsTheReportOfTheFolder)
{
    TestFolder folder;
    folder.write("PLANT/CAN_Receive_Frames.xml", kReceive);
    const CliRun result = run({"report", (folder.path() / "PLANT").string() + "/"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("<title>Commissioning report - PLANT</title>"), std::string::npos);
    EXPECT_NE(result.out.find("Pump; &quot;P1&quot;"), std::string::npos);
    EXPECT_EQ(run({"report"}).code, 64);
}

} // namespace
} // namespace tessera::cli
