#include "core/tables/table_rows.h"

#include <gtest/gtest.h>

#include "core/base/xml_file.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

// clang-format off
constexpr std::array<ColumnSpec, 4> kColumns = {{
    {nullptr, "", EditorKind::RowNumber},
    {"Enable", "Y", EditorKind::CheckBox, nullptr, Text::Begin, std::nullopt, false, "Y"},
    {"Key", "", EditorKind::Text},
    {"Value", "0", EditorKind::Text},
}};
// clang-format on

TEST(TableRows, RowsInUseAreWrittenWithEveryAttributeInColumnOrderAsTyped)
{
    TextTable table = makeTable(kColumns, 4);
    table.setCell(0, 2, " x ");
    table.setCell(0, 3, "");
    table.setCell(1, 2, "y");
    table.setCell(1, 1, "N");
    table.setCell(3, 2, "after the gap");
    pugi::xml_document document;
    pugi::xml_node root = startConfigurationDocument(document, "Root");
    EXPECT_FALSE(writeRows(root, kColumns, table, std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(serializeXml(document), "<Root><row Enable=\"Y\" Key=\" x \" Value=\"\"/>"
                                      "<row Enable=\"N\" Key=\"y\" Value=\"\"/></Root><!--SW_VERSION = 1.001-->");
}

// A file cannot keep a NUL (it would cut the text there) nor U+FFFE or U+FFFF:
// the rows are refused, naming the cell, before anything is written.
TEST(TableRows, ACellNoFileCanKeepStopsTheRows)
{
    for (const std::string& text : {std::string("ab\0cd", 5), std::string("\0key", 4), std::string("x\xEF\xBF\xBF")}) {
        TextTable table = makeTable(kColumns, 3);
        table.setCell(0, 2, "first");
        table.setCell(1, 2, "second");
        table.setCell(1, 3, text);
        pugi::xml_document document;
        pugi::xml_node root = startConfigurationDocument(document, "Root");
        EXPECT_EQ(writeRows(root, kColumns, table, std::vector<std::size_t>{0, 1}),
                  "row 2, Value: a character no configuration file can keep (NUL, U+FFFE or U+FFFF)");
        EXPECT_FALSE(root.first_child());
    }
    // Bytes that are not UTF-8 (a workbook of another program): the file
    // written would be refused when read.
    TextTable table = makeTable(kColumns, 3);
    table.setCell(0, 2, "first");
    table.setCell(0, 3, "K\xFChler");
    pugi::xml_document document;
    EXPECT_EQ(writeRows(startConfigurationDocument(document, "Root"), kColumns, table, std::vector<std::size_t>{0}),
              "row 1, Value: byte 0xFC is not UTF-8, which no configuration file keeps");
}

} // namespace
} // namespace tessera
