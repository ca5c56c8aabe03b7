#include "common/table_rows.h"

#include <gtest/gtest.h>

#include "common/xml_file.h"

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

TEST(TableRows, ElementsAreRowsAndMissingAttributesTakeTheirColumnsText)
{
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText("<Root><row Key=\"a\" Value=\" 5 \" Enable=\"N\"/><!-- note -->text"
                            "<other Key=\"b\"/><row Value=\"\"/></Root>",
                            document)
                    .loaded());
    TextTable table = makeTable(kColumns, 5);
    const RowsRead read = readRows(firstNode(document), kColumns, table);
    EXPECT_EQ(read.rows, 3u);
    EXPECT_EQ(read.beyond, 0u);
    const std::vector<std::vector<std::string>> expected = {
        {"1", "N", "a", " 5 "}, {"2", "Y", "b", "0"}, {"3", "Y", "", ""}, {"4", "Y", "", ""}, {"5", "Y", "", ""}};
    for (std::size_t row = 0; row < expected.size(); ++row) {
        for (std::size_t column = 0; column < kColumns.size(); ++column) {
            EXPECT_EQ(table.cell(row, column), expected[row][column]) << row << "," << column;
        }
    }
    EXPECT_EQ(rowsInUse(table, 2), 2u);
}

TEST(TableRows, RowsBeyondTheTableAreCountedNotRead)
{
    std::string xml = "<Root>";
    for (int i = 0; i < 515; ++i) xml += "<row Key=\"" + std::to_string(i) + "\"/>";
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText(xml + "</Root>", document).loaded());
    TextTable table = makeTable(kColumns);
    const RowsRead read = readRows(firstNode(document), kColumns, table);
    EXPECT_EQ(read.rows, 512u);
    EXPECT_EQ(read.beyond, 3u);
    EXPECT_EQ(table.cell(511, 2), "511");
}

TEST(TableRows, AnAttributeTwiceInARowIsFoundWhileReading)
{
    const struct {
        const char* name;
        const char* rows;
        const char* attribute;
    } cases[] = {
        {"a column's attribute", "<row Key=\"a\"/><row Key=\"b\" Value=\"1\" Key=\"c\"/>", "Key"},
        {"an attribute of no column", "<row x=\"1\" Key=\"b\" x=\"2\"/>", "x"},
        {"a row beyond the table", "<row/><row/><row/><row Value=\"\" Value=\"\"/>", "Value"},
    };
    for (const auto& c : cases) {
        pugi::xml_document document;
        // The loader leaves the rows to the row loop.
        ASSERT_TRUE(
            loadXmlText(std::string("<Root>") + c.rows + "</Root>", document, AttributeCheck::RootOnlyRowsByReader)
                .loaded())
            << c.name;
        TextTable table = makeTable(kColumns, 3);
        const RowsRead read = readRows(firstNode(document), kColumns, table);
        ASSERT_TRUE(read.duplicate) << c.name;
        EXPECT_EQ(read.duplicate->name, c.attribute) << c.name;
        EXPECT_EQ(duplicateAttributeError("t.xml", *read.duplicate).reason,
                  std::string("duplicate attribute ") + c.attribute);
    }
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText("<Root><row Key=\"a\" Value=\"1\" y=\"\" z=\"\"/></Root>", document).loaded());
    TextTable table = makeTable(kColumns, 3);
    EXPECT_FALSE(readRows(firstNode(document), kColumns, table).duplicate);
}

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
    writeRows(root, kColumns, table, rowsInUse(table, 2));
    EXPECT_EQ(serializeXml(document), "<Root><row Enable=\"Y\" Key=\" x \" Value=\"\"/>"
                                      "<row Enable=\"N\" Key=\"y\" Value=\"\"/></Root><!--SW_VERSION = 1.001-->");
}

} // namespace
} // namespace tessera
