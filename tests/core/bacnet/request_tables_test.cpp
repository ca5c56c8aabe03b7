#include "core/bacnet/request_tables.h"

#include <gtest/gtest.h>

#include "core/bacnet/read_hint.h"
#include "core/bacnet/request_columns.h"
#include "core/language/string_table.h"
#include "core/settings/bacnet_type.h"
#include "test_folder.h"

namespace tessera {
namespace {

using R = ReadColumn;
using W = WriteColumn;

template <typename Column> void put(TextTable& table, std::size_t row, Column column, const char* text)
{
    table.setCell(row, static_cast<std::size_t>(column), text);
}

TEST(RequestTables, FreeRowForNewRequests)
{
    TextTable write = makeTable(kWriteRequestColumns);
    EXPECT_EQ(firstFreeRow(write, 0), 0u);

    // Rows 1, 2 and 4 in use: the first row not in use is row 3.
    const struct {
        std::size_t row;
        const char* position;
        const char* numByte;
    } rows[] = {{0, "10", "4"}, {1, "", "8"}, {3, "20", "2"}};
    for (const auto& r : rows) {
        put(write, r.row, W::Address, "10.0.0.1");
        put(write, r.row, W::Position, r.position);
        put(write, r.row, W::NumByte, r.numByte);
    }
    EXPECT_EQ(firstFreeRow(write, 0), 2u);
    // Keyed by the object type for another BACnet type: no row is in use.
    EXPECT_EQ(firstFreeRow(write, 2), 0u);

    TextTable full = makeTable(kReadRequestColumns, 3);
    for (std::size_t row = 0; row < 3; ++row) put(full, row, R::Address, "1");
    EXPECT_EQ(firstFreeRow(full, 1), std::nullopt);
}

TEST(RequestTables, ReadHintIsTheSizeOfTheValue)
{
    const struct {
        const char* objectType;
        const char* property;
        std::optional<int> size;
    } cases[] = {
        {"Analog Input", "Present Value (85)", 4},
        {"binary output", " present value (85) ", 1},
        {"Large Analog Value", "Present Value (85)", 8},
        {"Analog Value", "Present Value (85)", std::nullopt},
        {"Accumulator", "PreScale (185)", 5},
        {"Accumulator", "Scale (187)", 1},
        {"Analog Input", "Object Type (79)", 2},
        {"Multi-State Value", "Number of States (74)", 4},
        // Not recognised for the type, proprietary, or not an object type.
        {"Binary Value", "Units (117)", std::nullopt},
        {"Analog Input", "600", std::nullopt},
        {"Thermostat", "Present Value (85)", std::nullopt},
    };
    TextTable read = makeTable(kReadRequestColumns, 1);
    for (const auto& c : cases) {
        put(read, 0, R::ObjectType, c.objectType);
        put(read, 0, R::Property, c.property);
        EXPECT_EQ(readValueSize(read, 0), c.size) << c.objectType << " / " << c.property;
    }
}

TEST(RequestTables, HintsOverNByteAndWhereTheValueLies)
{
    const StringTable strings;
    TextTable read = makeTable(kReadRequestColumns, 1);
    TextTable write = makeTable(kWriteRequestColumns, 1);
    put(read, 0, R::ObjectType, "Analog Input");
    put(read, 0, R::Property, "Present Value (85)");
    const auto hint = [&](StoredTable table, std::size_t column) {
        const auto message = requestCellHint(table, table == StoredTable::BacnetRead ? read : write, 0, column);
        return message ? formatMessage(*message, strings) : std::string("-");
    };
    EXPECT_EQ(hint(StoredTable::BacnetRead, columnIndex(R::NumByte)), "Bytes of the property's value: 4");
    // The write table has no size hint, and no place without a Position.
    EXPECT_EQ(hint(StoredTable::BacnetWrite, columnIndex(W::NumByte)), "-");
    EXPECT_EQ(hint(StoredTable::BacnetRead, columnIndex(R::Position)), "-");
    const struct {
        const char* position;
        const char* numByte;
        const char* startBit;
        std::string atPosition;
        std::string atStartBit;
    } cases[] = {
        {"100", "4", "0", "Exchange memory of the value: positions 100..103",
         "Exchange memory of the value: positions 100..103; the Start Bit counts only for a value of at most one "
         "byte"},
        {"7", "1", "3", "Exchange memory of the value: position 7, bit 3",
         "Exchange memory of the value: position 7, bit 3"},
        {"1439", "0", "", "Exchange memory of the value: position 1439, bit 0",
         "Exchange memory of the value: position 1439, bit 0"},
        // What the check refuses places nothing.
        {"1438", "4", "0", "-", "-"},
        {"10", "x", "0", "-", "-"},
        {"10", "1", "8", "-", "-"},
    };
    for (const auto& c : cases) {
        put(write, 0, W::Position, c.position);
        put(write, 0, W::NumByte, c.numByte);
        put(write, 0, W::StartBit, c.startBit);
        EXPECT_EQ(hint(StoredTable::BacnetWrite, columnIndex(W::Position)), c.atPosition) << c.position;
        EXPECT_EQ(hint(StoredTable::BacnetWrite, columnIndex(W::StartBit)), c.atStartBit) << c.position;
    }
}

TEST(RequestTables, BacnetTypeFromParGen)
{
    TestFolder folder;
    const auto file = folder.path() / "ParGen.xml";
    EXPECT_EQ(readBacnetType(file), std::nullopt);
    const struct {
        const char* xml;
        std::optional<int> type;
    } cases[] = {
        {"<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>", 1},
        // Taken as it stands: the window hides the address column.
        {"<Other><CAN_Baudrate>3</CAN_Baudrate><BACnet_Master_Type>7</BACnet_Master_Type></Other>", 7},
        {"<Par_Gen><BACnet_Master_Type>MS/TP</BACnet_Master_Type></Par_Gen>", 0},
        {"<Par_Gen><CAN_Baudrate>3</CAN_Baudrate></Par_Gen>", std::nullopt},
        {"<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type>", std::nullopt},
    };
    for (const auto& c : cases) {
        folder.write("ParGen.xml", c.xml);
        EXPECT_EQ(readBacnetType(file), c.type) << c.xml;
    }
}

} // namespace
} // namespace tessera
