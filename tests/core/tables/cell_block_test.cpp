#include "core/tables/cell_block.h"

#include <gtest/gtest.h>

#include "core/language/string_table.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

const std::vector<std::string>& kinds()
{
    static const std::vector<std::string> items = {"None", "2.0A (11 bits)", "12"};
    return items;
}

// clang-format off
constexpr std::array<ColumnSpec, 6> kColumns = {{
    {nullptr, "", EditorKind::RowNumber},
    {"Enable", "Y", EditorKind::CheckBox, nullptr, Text::Begin, std::nullopt, false, "Y"},
    {"Key", "", EditorKind::Text},
    {"Kind", "", EditorKind::ListCombo, kinds},
    {"Hidden", "", EditorKind::Text, nullptr, Text::Begin, std::nullopt, true},
    {"Note", "", EditorKind::TextCombo, kinds},
}};
// clang-format on
const std::vector<std::size_t> kShown = {1, 2, 3, 5};

TEST(TabSeparated, ReadsSpreadsheetText)
{
    struct Case {
        const char* text;
        CellBlock block;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {{"a"}}},
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc", {{"a", "b"}, {"c"}}},
        {"\t \n", {{"", " "}}},
        {"\n", {{""}}},
        {"\"x\ty\"\t\"two\nlines\"\t\"say \"\"hi\"\"\"", {{"x\ty", "two\nlines", "say \"hi\""}}},
        {"a\"b\t\"open", {{"a\"b", "\"open"}}},
        {"r1\rr2", {{"r1"}, {"r2"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseTabSeparated(c.text), c.block) << '"' << c.text << '"';

    const CellBlock block = {{"x\ty", "plain", "\"q\""}, {"", "two\nlines", " "}};
    EXPECT_EQ(formatTabSeparated(block), "\"x\ty\"\tplain\t\"\"\"q\"\"\"\n\t\"two\nlines\"\t ");
    EXPECT_EQ(parseTabSeparated(formatTabSeparated(block)), block);
}

TEST(PastedCellText, EachColumnKindTakesWhatItCanHold)
{
    struct Case {
        std::size_t column;
        const char* text;
        std::optional<std::string> kept;
    };
    const Case cases[] = {
        {2, " 0x10 ", " 0x10 "},     // text: as typed
        {5, "anything", "anything"}, // a combo that takes typed text
        {1, "y", "Y"},
        {1, " N ", "N"},
        {1, "yes", std::nullopt},
        {1, "", std::nullopt},
        {3, "none", "None"}, // a list item in another case
        {3, " 2.0a (11 bits) ", "2.0A (11 bits)"},
        {3, "", ""},
        {3, "13", std::nullopt},
        {3, "012", "12"}, // a number names the item that spells it
        {3, " 0xC ", "12"},
        {3, "1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pastedCellText(kColumns[c.column], c.text), c.kept) << c.column << " '" << c.text << "'";
    }
    const ColumnSpec readOnly{"Name", "", EditorKind::ReadOnly};
    EXPECT_EQ(pastedCellText(readOnly, "x"), std::nullopt);
}

TEST(BlockPaste, LandsAtTheCellAndIsClippedAtTheLastRowAndVisibleColumn)
{
    TextTable table = makeTable(kColumns, 4);
    table.setCell(3, 2, "same");
    // Three lines of four fields pasted at row 3, second visible column (Key):
    // the fourth field and the third line fall outside, the hidden column is skipped.
    const CellBlock block = {{"k1", "12", "n1", "out"}, {"same", "bad", "n2", "out"}, {"gone", "", "", ""}};
    const CellPaste paste = planBlockPaste(table, kColumns, kShown, 2, 1, block);
    EXPECT_EQ(paste.changes, (std::vector<CellChange>{{2, 2, "k1"}, {2, 3, "12"}, {2, 5, "n1"}, {3, 5, "n2"}}));
    EXPECT_EQ(paste.refused, 1u); // "bad" is no item of the list
    // What fell outside is counted and told, not dropped in silence.
    EXPECT_EQ(paste.valuesLeftOut, 3u);
    EXPECT_EQ(paste.rowsLeftOut, 1u);
    EXPECT_EQ(paste.columnsLeftOut, 1u);
    const auto message = pasteLeftOutMessage(paste);
    ASSERT_TRUE(message);
    EXPECT_EQ(formatMessage(*message, StringTable()),
              "3 pasted values fell outside the table and were left out: 1 row below its last row, 1 column right "
              "of its last column.");
    EXPECT_FALSE(pasteLeftOutMessage(planBlockPaste(table, kColumns, kShown, 0, 0, {{"a", ""}, {"b"}})));
    // A count of none is left out of the message.
    const auto below = pasteLeftOutMessage(planBlockPaste(table, kColumns, kShown, 3, 0, {{"a"}, {"b"}, {"c"}}));
    ASSERT_TRUE(below);
    EXPECT_EQ(formatMessage(*below, StringTable()),
              "2 pasted values fell outside the table and were left out: 2 rows below its last row.");
    const auto right = pasteLeftOutMessage(planBlockPaste(table, kColumns, kShown, 0, 3, {{"a", "b"}}));
    ASSERT_TRUE(right);
    EXPECT_EQ(formatMessage(*right, StringTable()),
              "1 pasted value fell outside the table and was left out: 1 column right of its last column.");
}

TEST(BlockPaste, TheRefusalNamesTheCellsThatRefused)
{
    TextTable table = makeTable(kColumns, 12);
    CellBlock block;
    for (int i = 0; i < 10; ++i) block.push_back({i == 1 ? "" : "maybe", "k", "bad"});
    const CellPaste paste = planBlockPaste(table, kColumns, kShown, 1, 0, block);
    EXPECT_EQ(paste.refused, 20u);
    const auto message = pasteRefusedMessage(paste, kColumns);
    ASSERT_TRUE(message);
    const std::string text = formatMessage(*message, StringTable());
    EXPECT_TRUE(text.starts_with("20 pasted values were not taken: a check box takes only Y or N, a list only one "
                                 "of its items.\nRow 2, "))
        << text;
    // Row by row, the first eight named with what was refused, then how many more.
    EXPECT_NE(text.find(": maybe\nRow 2, "), std::string::npos) << text;
    EXPECT_NE(text.find("Row 3, " + StringTable().text(Text::Begin) + ": \"\""), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n12 more cells are not named.")) << text;
    EXPECT_FALSE(pasteRefusedMessage(planBlockPaste(table, kColumns, kShown, 0, 0, {{"Y"}}), kColumns));
}

TEST(BlockPaste, FillAndClear)
{
    TextTable table = makeTable(kColumns, 3);
    table.setCell(0, 2, "k");
    table.setCell(0, 3, "12");
    const std::vector<CellAt> cells = {{0, 1}, {0, 2}, {0, 3}, {1, 2}};
    const CellPaste fill = planFill(table, kColumns, cells, "n");
    EXPECT_EQ(fill.changes, (std::vector<CellChange>{{0, 1, "N"}, {0, 2, "n"}, {1, 2, "n"}}));
    EXPECT_EQ(fill.refused, 1u);
    // Check boxes keep their state; text and list cells become empty.
    EXPECT_EQ(planClear(table, kColumns, cells), (std::vector<CellChange>{{0, 2, ""}, {0, 3, ""}}));
    EXPECT_EQ(copyBlock(table, 0, 1, std::vector<std::size_t>{1, 3}), (CellBlock{{"Y", "12"}, {"Y", ""}}));
}

TEST(BlockPaste, FillDownTakesEachColumnsTopmostCell)
{
    TextTable table = makeTable(kColumns, 5);
    table.setCell(1, 1, "N");
    table.setCell(1, 2, "first");
    table.setCell(1, 3, "hand-edited");
    // Rows 2 to 4 of Enable, Key and Kind, given in no order.
    std::vector<CellAt> cells;
    for (std::size_t column : {3, 1, 2}) {
        for (std::size_t row : {3, 1, 2}) cells.push_back({row, column});
    }
    const CellPaste fill = planFillDown(table, kColumns, cells);
    EXPECT_EQ(fill.changes, (std::vector<CellChange>{{2, 1, "N"}, {2, 2, "first"}, {3, 1, "N"}, {3, 2, "first"}}));
    // A list text its list does not hold stays where it is and is named.
    EXPECT_EQ(fill.refusals, (std::vector<CellChange>{{2, 3, "hand-edited"}, {3, 3, "hand-edited"}}));
    const auto message = pasteRefusedMessage(fill, kColumns, true);
    ASSERT_TRUE(message);
    EXPECT_TRUE(formatMessage(*message, StringTable()).starts_with("2 values were not filled in: "));
}

} // namespace
} // namespace tessera
