#include "core/tables/row_operations.h"

#include <gtest/gtest.h>

#include "core/language/text_entries.h"
#include "core/tables/table_navigation.h"

namespace tessera {
namespace {

const std::vector<std::string>& letters()
{
    static const std::vector<std::string> items = {"A", "B"};
    return items;
}

// A row number, a check box, a key, a list column and a hidden column.
// clang-format off
constexpr std::array<ColumnSpec, 5> kColumns = {{
    {nullptr, "", EditorKind::RowNumber},
    {"Enable", "Y", EditorKind::CheckBox, nullptr, Text::Begin, std::nullopt, false, "Y"},
    {"Key", "", EditorKind::Text},
    {"Kind", "", EditorKind::ListCombo, letters},
    {"Extra", "", EditorKind::Text, nullptr, Text::Begin, std::nullopt, true},
}};
// clang-format on
const std::vector<std::size_t> kShown = {1, 2, 3};

// Ten rows holding A to J in the key and the hidden column.
TextTable lettered()
{
    TextTable table = makeTable(kColumns, 10);
    for (std::size_t row = 0; row < 10; ++row) {
        const std::string letter(1, static_cast<char>('A' + row));
        table.setCell(row, 2, letter);
        table.setCell(row, 4, letter + "x");
    }
    return table;
}

std::string keys(const TextTable& table)
{
    std::string text;
    for (std::size_t row = 0; row < table.rowCount(); ++row)
        text += table.cell(row, 2).empty() ? "_" : table.cell(row, 2);
    return text;
}

TEST(RowOperations, InsertAndDeleteMoveEveryDataCellAndKeepTheRowNumbers)
{
    TextTable table = lettered();
    insertRow(table, kColumns, 2);
    EXPECT_EQ(keys(table), "AB_CDEFGHI");
    // The new row is empty in every data cell, its check box and hidden cell too.
    EXPECT_EQ(table.cell(2, 1), "");
    EXPECT_EQ(table.cell(2, 4), "");
    EXPECT_EQ(table.cell(3, 4), "Cx");
    EXPECT_EQ(table.cell(2, 0), "3");
    EXPECT_EQ(table.cell(9, 0), "10");

    table = lettered();
    deleteRow(table, kColumns, 2);
    EXPECT_EQ(keys(table), "ABDEFGHIJ_");
    EXPECT_EQ(table.cell(2, 4), "Dx");
    EXPECT_EQ(table.cell(9, 1), "");
    EXPECT_EQ(table.cell(9, 0), "10");

    // On the last row both only empty that row.
    for (auto operation : {&insertRow, &deleteRow}) {
        table = lettered();
        operation(table, kColumns, 9);
        EXPECT_EQ(keys(table), "ABCDEFGHI_");
    }
}

TEST(RowOperations, CopyTakesTheVisibleCellsOnly)
{
    const TextTable table = lettered();
    RowClipboard clipboard{{"old"}};
    copyRow(table, kShown, 1, clipboard);
    EXPECT_EQ(clipboard.cells, (std::vector<std::string>{"Y", "B", ""}));
}

TEST(RowOperations, PasteRowDecisions)
{
    using Action = RowPasteDecision::Action;
    TextTable table = makeTable(kColumns, 4);
    const RowClipboard fits{{"N", "K", "A"}};
    table.setCell(1, 2, "  "); // a blank-only text cell
    table.setCell(2, 1, "N");  // only its check box set
    table.setCell(3, 3, "B");  // a list cell holds data

    struct Case {
        std::size_t row;
        bool copied;
        RowClipboard clipboard;
        RowPasteDecision expected;
    };
    const Case cases[] = {
        {0, false, fits, {Action::Refuse, Text::CopyRowFirst}},
        {0, true, RowClipboard{{"N", "K"}}, {Action::Refuse, Text::CopiedRowDoesNotFit}},
        {0, true, fits, {Action::Paste, Text::Begin}},
        {1, true, fits, {Action::Paste, Text::Begin}},
        {2, true, fits, {Action::Paste, Text::Begin}},
        {3, true, fits, {Action::AskFirst, Text::RowAlreadyUsed}},
    };
    for (const Case& c : cases) {
        const RowPasteDecision decision = decideRowPaste(table, kColumns, kShown, c.row, c.copied, c.clipboard);
        EXPECT_EQ(decision.action, c.expected.action) << "row " << c.row;
        EXPECT_EQ(decision.message, c.expected.message) << "row " << c.row;
    }
    // The texts land unchecked, as copied.
    EXPECT_EQ(pastedRow(kShown, 2, RowClipboard{{"n", " x ", "zzz"}}),
              (std::vector<CellChange>{{2, 1, "n"}, {2, 2, " x "}, {2, 3, "zzz"}}));
}

TEST(RowOperations, UsedRowsIncludeRowsBelowAGap)
{
    TextTable table = makeTable(kColumns, 5);
    table.setCell(0, 2, "a");
    table.setCell(1, 2, "b");
    table.setCell(3, 2, " d");
    table.setCell(4, 2, " ");
    EXPECT_EQ(rowsInUse(table, 2), 2u);
    EXPECT_EQ(usedRows(table, 2), (std::vector<std::size_t>{0, 1, 3}));
    EXPECT_EQ(visibleDataColumns(kColumns), kShown);
}

TEST(EnterNextCell, MovesRightThenToTheNextRowThenBackToTheFirst)
{
    EXPECT_EQ(enterNextCell({0, 0}, 512, 14), (GridCell{0, 1}));
    EXPECT_EQ(enterNextCell({4, 13}, 512, 14), (GridCell{5, 0}));
    EXPECT_EQ(enterNextCell({511, 13}, 512, 14), (GridCell{0, 0}));
}

} // namespace
} // namespace tessera
