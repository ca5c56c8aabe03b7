#include "core/handover/commissioning_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/handover/memory_picture.h"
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
    EXPECT_EQ(table.titles, (std::vector<std::string>{"N", "Enable", "CobID", "Type", "Dimension", "TimeOut", "Byte1",
                                                      "Byte2", "Mnemonic"}));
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
