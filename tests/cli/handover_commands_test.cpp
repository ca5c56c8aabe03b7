#include "cli_run.h"

#include <gtest/gtest.h>

#include <algorithm>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/base/atomic_file.h"
#include "core/configuration/stored_tables.h"
#include "core/exchange/csv_text.h"
#include "core/exchange/table_exchange.h"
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

// A cell a spreadsheet would run as a formula goes out with an apostrophe in
// front, and a CSV import takes one off: every text comes back as it was.
TEST(ExportCommand, FormulaCellsGoOutAsTextAndComeBackAsTheyWere)
{
    TestFolder folder;
    const char* const mnemonics[] = {"=HYPERLINK(&quot;http://x&quot;)",
                                     "+1",
                                     "-5",
                                     "1.5E3",
                                     "@SUM(A1)",
                                     "'quoted",
                                     "''two",
                                     "-",
                                     "plain",
                                     "&#9;Tab",
                                     ""};
    const char* const cells[] = {
        "=HYPERLINK(\"http://x\")", "+1", "-5", "1.5E3", "@SUM(A1)", "'quoted", "''two", "-", "plain", "\tTab", ""};
    std::string rows;
    for (const char* mnemonic : mnemonics)
        rows += std::string("<row Enable=\"N\" COBID=\"1\" Mnemonic=\"") + mnemonic + "\"/>";
    folder.write("CAN_Receive_Frames.xml", "<Receive_Frames>" + rows + "</Receive_Frames>");
    const std::filesystem::path file = folder.path() / "receive.csv";
    ASSERT_EQ(run({"export", folder.path().string(), "receive", file.string()}).code, 0);
    const std::string csv = *readWholeFile(file);
    for (const char* exported : {";\"'=HYPERLINK(", ";+1\r\n", ";-5\r\n", ";1.5E3\r\n", ";'@SUM(A1)\r\n",
                                 ";''quoted\r\n", ";'''two\r\n", ";'-\r\n", ";plain\r\n"}) {
        EXPECT_NE(csv.find(exported), std::string::npos) << exported << " in\n" << csv;
    }
    const TableImport imported =
        importTable(parseCsv(decodeCsvBytes(csv)), exchangeTable(StoredTable::CanReceive, 0), titleLanguages({}));
    ASSERT_FALSE(imported.refusal);
    ASSERT_EQ(imported.rows.size(), std::size(cells));
    for (std::size_t i = 0; i < std::size(cells); ++i) EXPECT_EQ(imported.rows[i].back(), cells[i]);
}

#ifndef _WIN32
// What stands at FILE decides: a link is kept and its file written; a FIFO is
// refused and left as it is.
TEST(ExportCommand, AFileThatIsNoRegularFileIsRefusedAndALinkKept)
{
    TestFolder folder;
    folder.write("CAN_Receive_Frames.xml", kReceive);
    const std::filesystem::path fifo = folder.path() / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const CliRun refused = run({"export", folder.path().string(), "receive", fifo.string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("pipe.csv: a FIFO, not a regular file"), std::string::npos) << refused.err;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    const std::filesystem::path target = folder.write("shared/receive.csv", "old");
    std::filesystem::create_symlink(target, folder.path() / "link.csv");
    EXPECT_EQ(run({"export", folder.path().string(), "receive", (folder.path() / "link.csv").string()}).code, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.csv"));
    EXPECT_NE(readWholeFile(target)->find("0x181"), std::string::npos);
}
#endif

TEST(ExportCommand, RowsOfTheStoredFilePastTheTablesLastAreNamedAndTheExitCodeSaysSo)
{
    // Written before as 512 rows with exit code 0, the three left out without a word.
    TestFolder folder;
    std::string receive = "<Receive_Frames>";
    for (int row = 0; row < 515; ++row) receive += "<row COBID=\"" + std::to_string(row) + "\" Dim=\"1\"/>";
    folder.write("CAN_Receive_Frames.xml", receive + "</Receive_Frames>");
    const std::string leftOut = "CAN_Receive_Frames.xml holds 3 rows of the receive table beyond its 512, left out as "
                                "the windows and the compiler leave them\n";

    const CliRun csv = run({"export", folder.path().string(), "receive"});
    EXPECT_EQ(csv.code, 3);
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 513);
    EXPECT_TRUE(csv.err.ends_with(leftOut)) << csv.err;

    const std::filesystem::path book = folder.path() / "all.xlsx";
    const CliRun all = run({"export", folder.path().string(), "all", book.string()});
    EXPECT_EQ(all.code, 3);
    EXPECT_TRUE(all.err.ends_with(leftOut)) << all.err;
    EXPECT_TRUE(std::filesystem::exists(book));
}

TEST(ReportCommand, AFileThatCannotBeReadIsNamedOnThePageAndTheExitCodeSaysSo)
{
    // The page was printed with exit code 0.
    TestFolder folder;
    folder.write("PLANT/ParGen.xml", "<Par_Gen><BACnet_Master_Type>1");
    const CliRun result = run({"report", (folder.path() / "PLANT").string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.out.find("<title>Commissioning report - PLANT</title>"), std::string::npos);
    EXPECT_NE(result.out.find("ParGen.xml: "), std::string::npos);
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
