#include "core/handover/commissioning_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/base/atomic_file.h"
#include "core/handover/memory_picture.h"
#include "core/handover/report_details.h"
#include "core/image/bank_compiler.h"
#include "core/language/string_table.h"
#include "core/memory/memory_map.h"
#include "test_folder.h"

namespace tessera {
namespace {

const ConfigurationFiles kPlant = ConfigurationFiles::in(std::filesystem::path(TESSERA_TEST_DATA) / "plant");

std::string plantReport()
{
    return commissioningReport(kPlant, {"PLANT", "2026-12-14 18:00"}, StringTable());
}

TEST(CommissioningReport, NamesEveryEnabledRequestAndFrameAndNoDisabledOne)
{
    const std::string html = plantReport();
    for (const char* mnemonic :
         {"Outside temperature", "Supply air &lt;AHU 1&gt; &amp; return", "Filter alarm", "Set point from CAN",
          "Set point, low bytes", "Set point, high bytes; Küche", "Temperatures to the panel"}) {
        EXPECT_NE(html.find(mnemonic), std::string::npos) << mnemonic;
    }
    EXPECT_EQ(html.find("Spare alarm"), std::string::npos);
    // Markup in a Mnemonic stays text.
    EXPECT_EQ(html.find("<AHU"), std::string::npos);
    // Rows keep the numbers their windows show: the filter alarm is read row 4.
    EXPECT_NE(html.find("<td align=\"right\">4</td><td>Y</td><td>192.168.2.21</td>"), std::string::npos);
}

// The report says it shows what the converter executes: a frame's Byte3 past
// its Dimension of 2 is not compiled, so it is not listed either.
TEST(CommissioningReport, ListsAFramesBytesOnlyUpToItsDimension)
{
    const ReportDocument report = commissioningReportDocument(kPlant, {"PLANT", "today"}, StringTable());
    const auto receive = std::find_if(report.blocks.begin(), report.blocks.end(), [](const ReportBlock& block) {
        return block.kind == ReportBlock::Kind::Heading && block.text == "CAN receive";
    });
    ASSERT_NE(receive, report.blocks.end());
    const ReportTable& table = (receive + 1)->table;
    EXPECT_EQ(table.titles, (std::vector<std::string>{"N", "Enable", "CobID", "Type", "Dimension", "TimeOut (ms)",
                                                      "Byte1", "Byte2", "Mnemonic"}));
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2", "Y", "0x182", "2.0A (11 bits)", "2", "500", "22", "23",
                                                       "Set point, high bytes; Küche"}));
    EXPECT_EQ(plantReport().find("<td>1234</td>"), std::string::npos);
}

// Handed to a customer: the configuration by its name, never this machine's folder.
TEST(CommissioningReport, NamesTheConfigurationNotTheFolderItIsKeptIn)
{
    const std::string html = plantReport();
    EXPECT_NE(html.find("Configuration: PLANT<br>"), std::string::npos);
    EXPECT_EQ(html.find(TESSERA_TEST_DATA), std::string::npos);
}

TEST(CommissioningReport, HoldsTheHeadingSettingsRoutesAndThePicture)
{
    const std::string html = plantReport();
    for (const char* part :
         {"<title>Commissioning report - PLANT</title>", "Date: 2026-12-14 18:00",
          "<th align=\"left\">IP ADDRESS</th><td>192.168.2.205</td>",
          "<th align=\"left\">GATEWAY</th><td>192.168.2.1</td>", "<th align=\"left\">CAN Baudrate</th><td>125K</td>",
          // The write request takes its value from the two receive frames.
          "20: write row 1: 192.168.2.22 Analog Value 10, byte 1 &lt;- receive row 1: CAN 0x181 byte 1",
          // Byte8 of the transmit frame reads a position nothing writes.
          "30: transmit row 1: CAN 0x201 byte 8", "<svg xmlns=\"http://www.w3.org/2000/svg\""}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
    }
}

// The buses' figures as check and the memory map give them, and what never acts as a warning.
TEST(CommissioningReport, EndsWithTheBusLoadAndWhatNeverActs)
{
    const std::string html = plantReport();
    const std::size_t load = html.find("<h2>Bus load</h2>");
    ASSERT_NE(load, std::string::npos);
    for (const char* part :
         {"<li>CAN bit rate: 125K</li>", "<li>192.168.2.22: 0.00 requests per second, and writes on change: 1</li>",
          "<b>read row 3: Enable is off, the converter never gets this row</b>"}) {
        EXPECT_NE(html.find(part, load), std::string::npos) << part;
    }
}

TEST(CommissioningReport, AnUnreadableFileIsNamedAndTheRestStillReported)
{
    TestFolder folder;
    folder.write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>");
    const std::string html =
        commissioningReport(ConfigurationFiles::in(folder.path()), {"BROKEN", "today"}, StringTable());
    EXPECT_NE(html.find("This file could not be read"), std::string::npos);
    EXPECT_NE(html.find("ParGen.xml"), std::string::npos);
    EXPECT_NE(html.find("No enabled rows."), std::string::npos);
}

// A copy of the plant's four files in a folder of the test's own.
void copyPlant(const TestFolder& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(kPlant.folder)) {
        std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    }
}

const ReportTable& tableAfter(const ReportDocument& report, std::string_view heading)
{
    const auto found = std::find_if(report.blocks.begin(), report.blocks.end(), [&](const ReportBlock& block) {
        return block.kind == ReportBlock::Kind::Heading && block.text == heading;
    });
    static const ReportTable none;
    return found == report.blocks.end() || found + 1 == report.blocks.end() ? none : (found + 1)->table;
}

// What a customer looks for on a commissioning report: where, for whom, by
// whom, with which program, and the times in their unit.
TEST(CommissioningReport, NamesSiteCustomerTechnicianProgramAndTheUnitOfTimes)
{
    TestFolder folder;
    copyPlant(folder);
    ASSERT_TRUE(saveReportDetails(reportDetailsFile(folder.path()), {"Hall 3", "ACME & Sons", "Ana Ruiz"}).ok());
    const ReportHeading heading{"PLANT", "2027-01-04 10:30", "Tessera 1.001"};
    const std::string html = commissioningReport(ConfigurationFiles::in(folder.path()), heading, StringTable());
    for (const char* part : {"Configuration: PLANT<br>\nSite: Hall 3<br>\nCustomer: ACME &amp; Sons<br>\n"
                             "Technician: Ana Ruiz<br>\nDate: 2027-01-04 10:30<br>\nProgram: Tessera 1.001<br>",
                             "<th>Poll Time (ms)</th>", "<th>TimeOut (ms)</th>", "<th>Time (ms)</th>"}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
    }
    // Empty, the fields still stand, to be filled in by hand.
    EXPECT_NE(plantReport().find("Site: <br>\nCustomer: <br>\nTechnician: <br>"), std::string::npos);
}

TEST(CommissioningReport, ListsTheBankFilesWrittenWithTheirCrc32AndWhetherTheyAreCurrent)
{
    TestFolder folder;
    copyPlant(folder);
    const ConfigurationFiles files = ConfigurationFiles::in(folder.path());
    const auto report = [&] { return commissioningReportDocument(files, {"PLANT", "today"}, StringTable()); };
    const auto says = [](const ReportDocument& document, std::string_view text) {
        return std::any_of(document.blocks.begin(), document.blocks.end(),
                           [&](const ReportBlock& block) { return block.text.starts_with(text); });
    };
    EXPECT_TRUE(says(report(), "No bank files have been written for this configuration yet"));

    // "123456789" is CRC-32's check value CBF43926.
    folder.write("bin/bank1.bin", "123456789");
    ReportDocument document = report();
    const ReportTable& banks = tableAfter(document, "Bank files written");
    ASSERT_EQ(banks.rows.size(), 2u);
    EXPECT_EQ(banks.titles, (std::vector<std::string>{"File", "Written", "Bytes", "CRC-32"}));
    EXPECT_EQ(banks.rows[0][0], "bank1.bin");
    EXPECT_EQ(banks.rows[0][1].size(), std::string("2027-01-04 10:30").size()) << banks.rows[0][1];
    EXPECT_EQ(banks.rows[0][2], "9");
    EXPECT_EQ(banks.rows[0][3], "CBF43926");
    EXPECT_EQ(banks.rows[1], (std::vector<std::string>{"bank2.bin", "not written", "", ""}));
    EXPECT_TRUE(says(document, "CRC-32 of the whole file"));

    const CompileResult compiled = compileBanks(files);
    ASSERT_TRUE(saveBanks(compiled, files).ok());
    document = report();
    EXPECT_TRUE(says(document, "The bank files hold exactly what the configuration compiles to now."));
    EXPECT_EQ(tableAfter(document, "Bank files written").rows.at(0).at(2), std::to_string(kBank1Size));

    folder.write("CAN_Send_Frames.xml", "<CAN_Send_Frames/>");
    EXPECT_TRUE(says(report(), "The bank files differ from what the configuration compiles to now"));
}

// "Enab le": a 140-character Mnemonic made the page's tables break every
// word. Only the long word gets break points, each shown with a hyphen.
TEST(CommissioningReport, ALongWordInAMnemonicMayBreakButNoIdentifierOrTitle)
{
    TestFolder folder;
    copyPlant(folder);
    const std::string word(140, 'W');
    std::string access = readFile(kPlant.bacnetAccess).bytes;
    const std::size_t at = access.find("Mnemonic=\"Outside temperature\"");
    ASSERT_NE(at, std::string::npos);
    access.replace(at, 30, "Mnemonic=\"" + word + "\"");
    folder.write("BACnet_Master_Access.xml", access);
    const std::string html =
        commissioningReport(ConfigurationFiles::in(folder.path()), {"PLANT", "today"}, StringTable());
    std::string broken;
    for (std::size_t i = 0; i < word.size(); i += 8) broken += (i ? "&shy;" : "") + word.substr(i, 8);
    EXPECT_NE(html.find("<td>" + broken + "</td>"), std::string::npos);
    // Only that word carries break points.
    std::size_t shy = 0;
    for (std::size_t at = html.find("&shy;"); at != std::string::npos; at = html.find("&shy;", at + 1)) ++shy;
    EXPECT_EQ(shy, 17u);
}

TEST(MemoryPicture, CellsShowTheirUseAndACornerWhereTheValueIsTaken)
{
    const MemoryMapRead read = readMemoryMap(kPlant);
    ASSERT_FALSE(read.error.has_value());
    const std::string svg = memoryPictureSvg(read.map);
    const auto cell = [&](int position) {
        const std::size_t start = svg.find("<title>" + std::to_string(position) + "</title>");
        return start == std::string::npos ? std::string() : svg.substr(start, svg.find("</g>", start) - start);
    };
    struct Case {
        int position;
        const char* fill;
        bool corner;
    };
    // 0: read request into a transmit frame; 20: receive frame into a write
    // request; 30: a transmit byte nothing feeds; 31: free.
    const Case cases[] = {{0, "#76a6e2", true}, {20, "#7ac486", true}, {30, "#f4ba40", true}, {31, "#ffffff", false}};
    for (const Case& c : cases) {
        const std::string text = cell(c.position);
        EXPECT_NE(text.find(std::string("fill=\"") + c.fill + "\""), std::string::npos) << c.position << text;
        EXPECT_EQ(text.find("<polygon") != std::string::npos, c.corner) << c.position;
    }
    // Position numbers to count from: every tenth column above, each line's first on the left.
    for (const char* number : {">0</text>", ">10</text>", ">50</text>", ">60</text>", ">1380</text>"}) {
        EXPECT_NE(svg.find(number), std::string::npos) << number;
    }
    // Position 61 is the second cell of the second line.
    EXPECT_NE(cell(61).find("x=\"" + std::to_string(kMemoryPictureMargin + kMemoryPicturePitch) + ".5\" y=\"" +
                            std::to_string(kMemoryPictureTop + kMemoryPicturePitch) + ".5\""),
              std::string::npos)
        << cell(61);
}

} // namespace
} // namespace tessera
