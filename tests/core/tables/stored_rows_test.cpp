#include "core/tables/stored_rows.h"

#include <gtest/gtest.h>

#include "core/base/xml_file.h"
#include "core/can/frame_columns.h"
#include "core/configuration/stored_tables.h"

namespace tessera {
namespace {

const StoredTableDescriptor& receive()
{
    return storedTable(StoredTable::CanReceive);
}

constexpr auto at(ReceiveColumn column)
{
    return static_cast<std::size_t>(column);
}

TEST(StoredRows, ElementsAreRowsNumberedFromOneAndMissingAttributesShowTheirColumnsText)
{
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText("<Receive_Frames><row COBID=\"a\" TimeOut=\" 5 \" Enable=\"N\"/><!-- note -->text"
                            "<other COBID=\"b\"/><row Dim=\"\"/></Receive_Frames>",
                            document)
                    .loaded());
    std::vector<std::uint32_t> numbers;
    EXPECT_FALSE(readStoredRows(storedSection(document, receive()), receive(),
                                [&](std::uint32_t number, const RowAttributes&) { numbers.push_back(number); }));
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 3}));

    TextTable table = makeTable(receive().columns, 5);
    const RowsFromFile read = readStoredTable(storedSection(document, receive()), receive(), table);
    EXPECT_EQ(read.filled, 3u);
    EXPECT_EQ(read.beyond, 0u);
    const std::vector<std::vector<std::string>> expected = {
        {"N", "a", "", "", " 5 "}, {"Y", "b", "", "", "0"}, {"Y", "", "", "", "0"}, {"Y", "", "", "", ""}};
    for (std::size_t row = 0; row < expected.size(); ++row) {
        for (std::size_t column = 0; column < 5; ++column) {
            EXPECT_EQ(table.cell(row, column + 1), expected[row][column]) << row << "," << column;
        }
    }
    // Which attributes each row lacks, so a check can tell a missing one from one that is there.
    const auto bit = [](ReceiveColumn column) { return std::uint32_t{1} << at(column); };
    ASSERT_EQ(read.missing.size(), 3u);
    EXPECT_EQ(read.missing[0] & (bit(ReceiveColumn::Enable) | bit(ReceiveColumn::TimeOut)), 0u);
    EXPECT_NE(read.missing[0] & bit(ReceiveColumn::CanType), 0u);
    EXPECT_NE(read.missing[1] & bit(ReceiveColumn::Enable), 0u);
    EXPECT_EQ(read.missing[2] & bit(ReceiveColumn::Dim), 0u);
    EXPECT_EQ(rowsInUse(table, at(ReceiveColumn::CobId)), 2u);
}

TEST(StoredRows, RowsBeyondTheTableAreCountedNotFilled)
{
    std::string xml = "<Receive_Frames>";
    for (int i = 0; i < 515; ++i) xml += "<row COBID=\"" + std::to_string(i) + "\"/>";
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText(xml + "</Receive_Frames>", document).loaded());
    TextTable table = makeTable(receive().columns);
    const RowsFromFile read = readStoredTable(storedSection(document, receive()), receive(), table);
    EXPECT_EQ(read.filled, 512u);
    EXPECT_EQ(read.beyond, 3u);
    EXPECT_EQ(table.cell(511, at(ReceiveColumn::CobId)), "511");
}

TEST(StoredRows, AnAttributeTwiceIsFoundWhileReading)
{
    const struct {
        const char* name;
        const char* xml;
        const char* attribute;
    } cases[] = {
        {"a column's attribute",
         "<Receive_Frames><row Dim=\"1\"/><row COBID=\"b\" Dim=\"1\" COBID=\"c\"/></Receive_Frames>", "COBID"},
        {"an attribute of no column", "<Receive_Frames><row x=\"1\" COBID=\"b\" x=\"2\"/></Receive_Frames>", "x"},
        {"a section of the request file", "<BACnet_Master_Access><BACnet_Read a=\"1\" a=\"2\"/></BACnet_Master_Access>",
         "a"},
    };
    for (const auto& c : cases) {
        pugi::xml_document document;
        // The loader leaves the rows (and the sections) to the reader.
        ASSERT_TRUE(loadXmlText(c.xml, document, AttributeCheck::RootOnlyRowsByReader).loaded()) << c.name;
        const StoredTableDescriptor& table = storedTable(
            std::string_view(c.xml).starts_with("<BACnet") ? StoredTable::BacnetRead : StoredTable::CanReceive);
        const auto duplicate = readStoredRows(storedSection(document, table), table, [](auto, const auto&) {});
        ASSERT_TRUE(duplicate) << c.name;
        EXPECT_EQ(duplicate->name, c.attribute) << c.name;
    }
}

} // namespace
} // namespace tessera
