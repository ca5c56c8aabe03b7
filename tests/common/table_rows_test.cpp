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
