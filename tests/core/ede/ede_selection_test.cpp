#include "core/ede/ede_selection.h"

#include <gtest/gtest.h>

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_tables.h"
#include "core/ede/ede_import.h"
#include "core/language/string_table.h"

namespace tessera {
namespace {

using E = EdeColumn;

EdeObject listed(const char* name, std::int32_t type, bool commandable)
{
    EdeObject o;
    o.objectName = name;
    o.objectType = type;
    o.objectInstance = 1;
    o.commandable = commandable;
    o.importObject = o.read = true;
    o.write = commandable;
    return o;
}

std::vector<EdeObject> fourObjects()
{
    std::vector<EdeObject> objects = {listed("AI1", 0, false), listed("AO1", 1, true), listed("BV1", 5, true),
                                      listed("AO2", 1, false)};
    // The last names no device.
    objects[0].deviceObjInstance = objects[1].deviceObjInstance = 1050;
    objects[2].deviceObjInstance = 2001;
    return objects;
}

// An analog input a device marks settable: the write table takes no analog input.
EdeObject settableInput()
{
    EdeObject o = listed("AI9", 0, true);
    o.write = false;
    return o;
}

std::string columnText(const TextTable& grid, E column)
{
    std::string text;
    for (std::size_t row = 0; row < grid.rowCount(); ++row) text += grid.cell(row, column) + "|";
    return text;
}

constexpr std::size_t at(E column)
{
    return static_cast<std::size_t>(column);
}

TEST(EdeSelection, TheGridShowsEveryObjectAndAtLeastOneRow)
{
    const TextTable grid = edeSelectionTable(fourObjects());
    EXPECT_EQ(columnText(grid, E::Number), "1|2|3|4|");
    EXPECT_EQ(columnText(grid, E::Import), "Y|Y|Y|Y|");
    EXPECT_EQ(columnText(grid, E::Write), "N|Y|Y|N|");
    EXPECT_EQ(columnText(grid, E::Device), "1050|1050|2001||");
    EXPECT_EQ(columnText(grid, E::Name), "AI1|AO1|BV1|AO2|");
    EXPECT_EQ(columnText(grid, E::ObjectType), "0|1|5|1|");
    EXPECT_EQ(columnText(grid, E::Commandable), "N|Y|Y|N|");

    const TextTable empty = edeSelectionTable({});
    EXPECT_EQ(empty.rowCount(), 1u);
    EXPECT_EQ(columnText(empty, E::Number) + columnText(empty, E::Import), "1||");
}

TEST(EdeSelection, WriteIsRefusedForAnObjectOnlyRead)
{
    std::vector<EdeObject> objects = fourObjects();
    objects.push_back(settableInput());
    const StringTable texts;
    // An input is refused for what it is, whatever its Commandable says.
    const std::string kNoInputs = "!! The write table takes no inputs (Analog Input, Binary Input, Multi-State Input, "
                                  "Accumulator): this object can only be read";
    const struct {
        const char* name;
        std::vector<CellChange> changes;
        std::vector<CellChange> accepted;
        std::string refusal;
    } cases[] = {
        {"ticking Write in row 4", {{3, at(E::Write), "Y"}}, {}, "Error line 4!! The Variable is only in read"},
        {"clearing a commandable Write", {{1, at(E::Write), "N"}}, {{1, at(E::Write), "N"}}, ""},
        {"Import and Read of an object only read",
         {{0, at(E::Import), "N"}, {0, at(E::Read), "N"}},
         {{0, at(E::Import), "N"}, {0, at(E::Read), "N"}},
         ""},
        {"a pasted block: the first refused row is named, the rest goes ahead",
         {{0, at(E::Write), "Y"}, {1, at(E::Write), "Y"}, {3, at(E::Write), "Y"}},
         {{1, at(E::Write), "Y"}},
         "Error line 1" + kNoInputs},
        {"the empty row of a file without objects", {{5, at(E::Import), "Y"}}, {}, ""},
        {"ticking Write of a settable input", {{4, at(E::Write), "Y"}}, {}, "Error line 5" + kNoInputs},
    };
    for (const auto& c : cases) {
        const EdeChoiceEdit edit = filterEdeChoices(objects, c.changes);
        EXPECT_EQ(edit.accepted, c.accepted) << c.name;
        EXPECT_EQ(edit.refusal ? formatMessage(*edit.refusal, texts) : "", c.refusal) << c.name;
    }
}

TEST(EdeSelection, SelectAllAndUnselectAllDecideWhatIsImported)
{
    std::vector<EdeObject> objects = fourObjects();
    TextTable grid = edeSelectionTable(objects);
    const std::vector<std::size_t> all = {0, 1, 2, 3};

    applyCellChanges(grid, importChoices(grid, all, false));
    takeEdeChoices(grid, objects);
    const TextTable read = makeTable(kReadRequestColumns);
    const TextTable write = makeTable(kWriteRequestColumns);
    TablesInHand tables;
    tables[StoredTable::BacnetRead] = {&requestTableDescriptor(StoredTable::BacnetRead), &read};
    tables[StoredTable::BacnetWrite] = {&requestTableDescriptor(StoredTable::BacnetWrite), &write};
    const ImportedRowsAdded none = addImportedRows(tables, 0, edeImportRows(objects, "10.0.0.1"));
    EXPECT_EQ(none.rows[StoredTable::BacnetRead] + none.rows[StoredTable::BacnetWrite], 0u);

    applyCellChanges(grid, importChoices(grid, all, true));
    EXPECT_EQ(importChoices(grid, all, true), std::vector<CellChange>{}) << "only cells that change";
    grid.setCell(1, at(E::Import), "N");
    takeEdeChoices(grid, objects);
    const ImportedRowsAdded allButOne = addImportedRows(tables, 0, edeImportRows(objects, "10.0.0.1"));
    EXPECT_EQ(allButOne.rows[StoredTable::BacnetRead], 3u);
    EXPECT_EQ(allButOne.rows[StoredTable::BacnetWrite], 1u);
}

} // namespace
} // namespace tessera
