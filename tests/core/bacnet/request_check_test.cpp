#include "core/bacnet/request_check.h"

#include <gtest/gtest.h>

#include "core/bacnet/request_columns.h"
#include "core/language/string_table.h"

namespace tessera {
namespace {

using Cells = std::vector<std::pair<std::size_t, std::string>>;
using R = ReadColumn;
using W = WriteColumn;

template <typename Column> std::pair<std::size_t, std::string> set(Column column, std::string text)
{
    return {static_cast<std::size_t>(column), std::move(text)};
}

template <typename Column> std::size_t at(Column column)
{
    return static_cast<std::size_t>(column);
}

// A valid request of each table, as a technician types it for BACnet/IP.
Cells validRead()
{
    return {set(R::Address, "192.168.1.20"),
            set(R::ObjectType, "Analog Input"),
            set(R::Instance, "1"),
            set(R::Property, "Present Value (85)"),
            set(R::NumByte, "4"),
            set(R::PollTime, "1000"),
            set(R::MaxError, "0"),
            set(R::Position, "0"),
            set(R::StartBit, "0")};
}

Cells validWrite()
{
    return {set(W::Address, "192.168.1.20"),
            set(W::ObjectType, "Analog Value"),
            set(W::DataType, "Real"),
            set(W::Instance, "1"),
            set(W::Property, "Present Value (85)"),
            set(W::Priority, "8"),
            set(W::NumByte, "4"),
            set(W::OnTimer, "N"),
            set(W::MaxError, "0"),
            set(W::Position, "100")};
}

TextTable tableWith(StoredTable kind, std::size_t row, const Cells& base, const Cells& changes)
{
    TextTable table = makeTable(requestColumns(kind));
    for (const auto& [column, text] : base) table.setCell(row, column, text);
    for (const auto& [column, text] : changes) table.setCell(row, column, text);
    return table;
}

struct Case {
    const char* name;
    Cells changes;
    // The whole message, "" when the row passes.
    std::string message;
    std::size_t column = 0;
};

// Each case changes row 2 of a table whose other rows are empty.
void expectVerdicts(StoredTable kind, int bacnetType, const Cells& base, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const auto failure = checkRequestTable(kind, bacnetType, tableWith(kind, 1, base, c.changes));
        EXPECT_EQ(failure ? formatCheckFailure(*failure, StringTable()) : "", c.message) << c.name;
        if (failure && !c.message.empty()) {
            EXPECT_EQ(failure->row, 2) << c.name;
            EXPECT_EQ(failure->column, c.column) << c.name;
        }
    }
}

const std::string kRead = "Error in Read, row 2";
const std::string kWrite = "Error in Write, row 2";

TEST(RequestCheck, ReadRows)
{
    expectVerdicts(
        StoredTable::BacnetRead, 0, validRead(),
        {
            {"valid", {}, ""},
            {"a disabled row is not checked", {set(R::Enable, "N"), set(R::Address, "nonsense")}, ""},
            {"blanks around the address", {set(R::Address, " 10.0.0.1 ")}, ""},
            {"not an address",
             {set(R::Address, "192.168.0.300")},
             kRead + "!! IP Address is not correct",
             at(R::Address)},
            {"object type in any case", {set(R::ObjectType, " analog input ")}, ""},
            {"proprietary object type", {set(R::ObjectType, "1023")}, ""},
            {"object type beyond",
             {set(R::ObjectType, "1024")},
             kRead + "!! Object Type is not correct. Select one from the list",
             at(R::ObjectType)},
            // BACnet instances have 22 bits.
            {"instance top", {set(R::Instance, "4194303")}, ""},
            {"instance beyond",
             {set(R::Instance, "4194304")},
             kRead + "!! Instance must be between 0 and 4194303",
             at(R::Instance)},
            {"instance the compiler would write as 0",
             {set(R::Instance, "3000000000")},
             kRead + "!! Instance must be between 0 and 4194303",
             at(R::Instance)},
            {"instance negative",
             {set(R::Instance, "-1")},
             kRead + "!! Instance must be between 0 and 4194303",
             at(R::Instance)},
            {"first proprietary property", {set(R::Property, "512")}, ""},
            // The converter's range, but the bank's field keeps 16 bits.
            {"last proprietary property",
             {set(R::Property, "4184303")},
             kRead + "!! A property number must be at most 65535 (the converter keeps 16 bits)",
             at(R::Property)},
            {"property beyond",
             {set(R::Property, "4184304")},
             kRead + "!! Property is not correct. Select one from the list",
             at(R::Property)},
            {"property below",
             {set(R::Property, "511")},
             kRead + "!! Property is not correct. Select one from the list",
             at(R::Property)},
            {"units of an analog input", {set(R::Property, "units (117)")}, ""},
            {"units of a binary value",
             {set(R::ObjectType, "Binary Value"), set(R::Property, "units (117)")},
             kRead + "!! Property is not correct. Select one from the list",
             at(R::Property)},
            {"units of a proprietary type", {set(R::ObjectType, "500"), set(R::Property, "Units (117)")}, ""},
            {"scale of an accumulator only",
             {set(R::ObjectType, "500"), set(R::Property, "Scale (187)")},
             kRead + "!! Property is not correct. Select one from the list",
             at(R::Property)},
            {"number of states of a multi-state input",
             {set(R::ObjectType, "Multi-State Input"), set(R::Property, "Number of States (74)")},
             ""},
            {"life safety point is read", {set(R::ObjectType, "Life Safety Point")}, ""},
            {"NByte top", {set(R::NumByte, "255")}, ""},
            {"NByte beyond", {set(R::NumByte, "256")}, kRead + "!! NByte must be between 0 and 255", at(R::NumByte)},
            {"poll time beyond",
             {set(R::PollTime, "100000001")},
             kRead + "!! Poll Time must be between 0 and 100000000 ms",
             at(R::PollTime)},
            {"max err top", {set(R::MaxError, "65535")}, ""},
            {"max err beyond",
             {set(R::MaxError, "65536")},
             kRead + "!! Max Err must be between 0 and 655535",
             at(R::MaxError)},
        });
}

TEST(RequestCheck, WriteRows)
{
    const std::string dataType = kWrite + "!! Data Type is not correct. Aspected Data Type is ";
    expectVerdicts(
        StoredTable::BacnetWrite, 0, validWrite(),
        {
            {"valid", {}, ""},
            {"the write list lacks analog input",
             {set(W::ObjectType, "Analog Input")},
             kWrite + "!! Object Type is not correct. Select one from the list",
             at(W::ObjectType)},
            {"the write table knows present value only",
             {set(W::Property, "Units (117)")},
             kWrite + "!! Property is not correct. Select one from the list",
             at(W::Property)},
            {"analog value takes a real", {set(W::DataType, "Unsigned Int")}, dataType + "Real", at(W::DataType)},
            {"data type in any case", {set(W::DataType, " real ")}, ""},
            {"positive integer value takes an unsigned int",
             {set(W::ObjectType, "Positive Integer Value")},
             dataType + "Unsigned Int",
             at(W::DataType)},
            {"binary output", {set(W::ObjectType, "Binary Output"), set(W::DataType, "Enumerated")}, ""},
            {"large analog value", {set(W::ObjectType, "Large Analog Value")}, dataType + "Double", at(W::DataType)},
            {"life safety point takes no present value",
             {set(W::ObjectType, "Life Safety Point")},
             kWrite + "!! Data Type is not correct",
             at(W::DataType)},
            {"life safety point with a proprietary property",
             {set(W::ObjectType, "Life Safety Point"), set(W::Property, "600")},
             ""},
            {"a proprietary type takes any data type", {set(W::ObjectType, "200"), set(W::DataType, "")}, ""},
            {"priority beyond",
             {set(W::Priority, "17")},
             kWrite + "!! Priority must be between 0 and 16",
             at(W::Priority)},
            {"NByte of a real", {set(W::NumByte, "5")}, kWrite + "!! NByte must be between 0 and 4", at(W::NumByte)},
            {"NByte of a bit string",
             {set(W::ObjectType, "200"), set(W::DataType, "Bit String"), set(W::NumByte, "120")},
             ""},
            {"NByte of a bit string beyond",
             {set(W::ObjectType, "200"), set(W::DataType, "Bit String"), set(W::NumByte, "121")},
             kWrite + "!! NByte must be between 0 and 120",
             at(W::NumByte)},
            {"NByte of a null",
             {set(W::ObjectType, "200"), set(W::DataType, "Null"), set(W::NumByte, "1")},
             kWrite + "!! NByte must be between 0 and 0",
             at(W::NumByte)},
            {"NByte of an unknown data type",
             {set(W::ObjectType, "200"), set(W::DataType, ""), set(W::NumByte, "255")},
             ""},
            {"NByte of an unknown data type beyond",
             {set(W::ObjectType, "200"), set(W::DataType, "Float"), set(W::NumByte, "256")},
             kWrite + "!! NByte must be between 0 and 255",
             at(W::NumByte)},
            {"no timer, no poll time", {set(W::OnTimer, "N"), set(W::PollTime, "abc")}, ""},
            {"timer in any case",
             {set(W::OnTimer, "y"), set(W::PollTime, "abc")},
             kWrite + "!! Poll Time must be between 0 and 100000000",
             at(W::PollTime)},
            {"a data type of no list with a proprietary object type",
             {set(W::ObjectType, "200"), set(W::DataType, "Float")},
             kWrite + "!! Data Type is not correct",
             at(W::DataType)},
            {"max err beyond",
             {set(W::MaxError, "65536")},
             kWrite + "!! Max Err must be between 0 and 655535",
             at(W::MaxError)},
        });
}

TEST(RequestCheck, DestinationsOfBothTables)
{
    const auto on = [](const char* length, const char* address) {
        return Cells{set(R::EnableDestination, "Y"), set(R::DestinationNetwork, "1"), set(R::DestinationLength, length),
                     set(R::DestinationAddress, address)};
    };
    const std::string address = kRead + "!! Destination Address";
    const std::string listed = kRead + "!! Destination Length is Wrong, choose one in List";
    expectVerdicts(
        StoredTable::BacnetRead, 0, validRead(),
        {
            {"three bytes", on("M3", " 10, 20,30"), ""},
            {"too few", on("M3", "10,20"), address + " has too few bytes", at(R::DestinationAddress)},
            {"too many", on("M3", "10,20,30,40"), address + " has too many bytes", at(R::DestinationAddress)},
            {"not a byte", on("M3", "10,300,5"), kRead + "!! Bytes of Destination Address must be between 0 and 255",
             at(R::DestinationAddress)},
            {"an empty piece", on("M3", "10,,5"), kRead + "!! Bytes of Destination Address must be between 0 and 255",
             at(R::DestinationAddress)},
            {"a comma at the end", on("M3", "1,2,3,"), ""},
            {"lower case", on("m2", "1,2"), ""},
            {"empty address of a byte list", on("M3", " "),
             address + " is empty, type its bytes separated by commas (ex. 10,20,30)", at(R::DestinationAddress)},
            {"M9", on("M9", "1"), listed, at(R::DestinationLength)},
            {"M alone", on("M", "1"), listed, at(R::DestinationLength)},
            {"empty length", on("", "1"), listed, at(R::DestinationLength)},
            {"3", on("3", "1"), kRead + "!! Destination Lenght must be 1 or 2 or 6", at(R::DestinationLength)},
            {"one byte", on("1", "255"), ""},
            {"one byte beyond", on("1", "256"), address + " must be between 0 and 255", at(R::DestinationAddress)},
            {"two bytes from 1", on("2", "0"), address + " must be between 1 and 65535", at(R::DestinationAddress)},
            {"IP without port", on("6", "192.168.0.15"),
             address + " must be in correct form, IP Address plus Port (ex. 192.168.0.15:47808)",
             at(R::DestinationAddress)},
            {"IP with port", on("6", " 192.168.0.15:47808 "), ""},
            {"network from 1",
             {set(R::EnableDestination, "Y"), set(R::DestinationNetwork, "0")},
             kRead + "!! Destination Network must be between 1 and 65535",
             at(R::DestinationNetwork)},
            {"not enabled", {set(R::EnableDestination, "N"), set(R::DestinationLength, "M9")}, ""},
        });

    // The write table has its own entries for the same checks.
    const Cells writeDestination = {set(W::EnableDestination, "Y"), set(W::DestinationNetwork, "65535"),
                                    set(W::DestinationLength, "M2")};
    expectVerdicts(
        StoredTable::BacnetWrite, 0, validWrite(),
        {
            {"empty address", writeDestination,
             kWrite + "!! Destination Address is empty, type its bytes separated by commas (ex. 10,20,30)",
             at(W::DestinationAddress)},
            {"M9",
             {set(W::EnableDestination, "Y"), set(W::DestinationNetwork, "2"), set(W::DestinationLength, "M9")},
             kWrite + "!! Destination Length is Wrong, choose one in List",
             at(W::DestinationLength)},
            {"3",
             {set(W::EnableDestination, "Y"), set(W::DestinationNetwork, "2"), set(W::DestinationLength, "3")},
             kWrite + "!! Destination Lenght must be 1 or 2 or 6",
             at(W::DestinationLength)},
        });
}

// What the compiler would read otherwise than the window shows it or the text
// says is refused after the converter's own checks, with the cell selected.
TEST(RequestCheck, EveryCellMeansToTheCompilerWhatItShows)
{
    const std::string ticked = "!! Enable is neither ticked nor cleared: tick or clear it";
    expectVerdicts(
        StoredTable::BacnetRead, 0, validRead(),
        {
            // The compiler takes every request but one whose Enable reads "N".
            {"Enable empty, as Insert Row leaves it", {set(R::Enable, "")}, kRead + ticked, at(R::Enable)},
            {"Enable in lower case", {set(R::Enable, "y"), set(R::Instance, "x")}, kRead + ticked, at(R::Enable)},
            {"Enable n", {set(R::Enable, "n")}, kRead + ticked, at(R::Enable)},
            {"En Dest with a blank",
             {set(R::EnableDestination, " y "), set(R::DestinationNetwork, "1"), set(R::DestinationLength, "1"),
              set(R::DestinationAddress, "5")},
             kRead + "!! En Dest is neither ticked nor cleared: tick or clear it",
             at(R::EnableDestination)},
            {"En Dest empty, as Insert Row leaves it", {set(R::EnableDestination, "")}, ""},
            {"Position empty: the converter would use byte 0",
             {set(R::Position, "")},
             kRead + "!! Position must be between 0 and 1436 for its NByte of 4",
             at(R::Position)},
            {"Position not a number",
             {set(R::Position, "abc")},
             kRead + "!! Position must be between 0 and 1436 for its NByte of 4",
             at(R::Position)},
            {"Position of the last four bytes", {set(R::Position, "1436")}, ""},
            {"Position whose value runs past 1439",
             {set(R::Position, "1437")},
             kRead + "!! Position must be between 0 and 1436 for its NByte of 4",
             at(R::Position)},
            {"Position of a one-byte value", {set(R::NumByte, "1"), set(R::Position, "1439")}, ""},
            {"Position beyond the 16-bit field",
             {set(R::NumByte, "0"), set(R::Position, "66000")},
             kRead + "!! Position must be between 0 and 1439",
             at(R::Position)},
            {"Position with a leading blank", {set(R::Position, " 12")}, ""},
            {"Position with a trailing blank the compiler reads as 0",
             {set(R::Position, "12 ")},
             kRead + "!! Position must be between 0 and 1436 for its NByte of 4",
             at(R::Position)},
            {"Start Bit empty is bit 0", {set(R::StartBit, "")}, ""},
            {"Start Bit 7", {set(R::StartBit, "7")}, ""},
            {"Start Bit 12", {set(R::StartBit, "12")}, kRead + "!! Start Bit must be between 0 and 7", at(R::StartBit)},
            {"Start Bit not a number",
             {set(R::StartBit, "x")},
             kRead + "!! Start Bit must be between 0 and 7",
             at(R::StartBit)},
            {"property number of 16 bits", {set(R::Property, "65535")}, ""},
            {"property number wider than its field",
             {set(R::Property, "70000")},
             kRead + "!! A property number must be at most 65535 (the converter keeps 16 bits)",
             at(R::Property)},
        });
    expectVerdicts(StoredTable::BacnetWrite, 0, validWrite(),
                   {
                       {"Change with a blank",
                        {set(W::OnChange, " Y")},
                        kWrite + "!! Change is neither ticked nor cleared: tick or clear it",
                        at(W::OnChange)},
                       {"Timer in lower case",
                        {set(W::OnTimer, "y"), set(W::PollTime, "500")},
                        kWrite + "!! Timer is neither ticked nor cleared: tick or clear it",
                        at(W::OnTimer)},
                       {"no poll time without the timer", {set(W::OnTimer, ""), set(W::PollTime, "-5")}, ""},
                   });
}

// A stored row the compiler takes is checked whatever the window would make
// of it: without its key cell, and below a row that is not in use.
TEST(RequestCheck, TheRowsOfAFileAreCheckedAsTheCompilerTakesThem)
{
    TextTable read = tableWith(StoredTable::BacnetRead, 0, validRead(), {});
    for (const auto& [column, text] : validRead()) read.setCell(2, column, text);
    read.setCell(2, at(R::Address), "");
    const std::vector<std::size_t> all = {0, 1, 2};
    // Row 2 holds nothing but its reset Enable "Y": the compiler would send a
    // request to device 0.0.0.0.
    auto failure = checkRequestRows(StoredTable::BacnetRead, 0, read, all);
    ASSERT_TRUE(failure);
    EXPECT_EQ(formatCheckFailure(*failure, StringTable()), "Error in Read, row 2!! IP Address is not correct");
    read.setCell(1, at(R::Enable), "N");
    failure = checkRequestRows(StoredTable::BacnetRead, 0, read, all);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->row, 3);
    // The window checks and stores only the rows in use.
    EXPECT_FALSE(checkRequestTable(StoredTable::BacnetRead, 0, read));
}

TEST(RequestCheck, TheAddressFollowsTheBacnetType)
{
    expectVerdicts(
        StoredTable::BacnetRead, 1, validRead(),
        {
            {"an IP address is no slave ID", {}, kRead + "!! Slave ID must be between 0 and 254", at(R::Address)},
            {"last slave ID", {set(R::Address, "254")}, ""},
            {"slave ID beyond",
             {set(R::Address, "255")},
             kRead + "!! Slave ID must be between 0 and 254",
             at(R::Address)},
        });
    expectVerdicts(StoredTable::BacnetWrite, 1, validWrite(),
                   {{"slave ID beyond",
                     {set(W::Address, "255")},
                     kWrite + "!! Slave ID must be between 0 and 254",
                     at(W::Address)}});
    // Any other type neither checks the address nor keys the rows by it.
    expectVerdicts(StoredTable::BacnetRead, 2, validRead(),
                   {
                       {"address unchecked", {set(R::Address, "nonsense")}, ""},
                       {"object type keys the row",
                        {set(R::Address, ""), set(R::Instance, "x")},
                        kRead + "!! Instance must be between 0 and 4194303",
                        at(R::Instance)},
                   });
}

TEST(RequestCheck, EveryRowInUseIsCheckedReadTableFirst)
{
    // Row 1 valid, row 2 not in use, row 3 wrong: the request below the gap is checked.
    TextTable read = tableWith(StoredTable::BacnetRead, 0, validRead(), {});
    for (const auto& [column, text] : validRead()) read.setCell(2, column, text);
    read.setCell(2, at(R::Instance), "x");
    TextTable write = tableWith(StoredTable::BacnetWrite, 0, validWrite(), {set(W::Priority, "x")});

    auto failure = checkRequestTables(0, read, write);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->table, StoredTable::BacnetRead);
    EXPECT_EQ(failure->failure.row, 3);
    EXPECT_EQ(formatCheckFailure(failure->failure, StringTable()),
              "Error in Read, row 3!! Instance must be between 0 and 4194303");

    read.setCell(2, at(R::Instance), "7");
    failure = checkRequestTables(0, read, write);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->table, StoredTable::BacnetWrite);
    EXPECT_EQ(formatCheckFailure(failure->failure, StringTable()),
              "Error in Write, row 1!! Priority must be between 0 and 16");

    // Empty tables pass.
    EXPECT_FALSE(checkRequestTables(0, makeTable(kReadRequestColumns), makeTable(kWriteRequestColumns)));
}

TEST(RequestCheck, OneRowIsCheckedAsOkChecksItByTheBacnetType)
{
    TextTable read = tableWith(StoredTable::BacnetRead, 0, validRead(), {});
    for (const auto& [column, text] : validRead()) read.setCell(3, column, text);
    read.setCell(3, at(R::Instance), "x");

    EXPECT_FALSE(checkRequestRow(StoredTable::BacnetRead, 0, read, 0));
    const auto fourth = checkRequestRow(StoredTable::BacnetRead, 0, read, 3);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth, checkRequestTable(StoredTable::BacnetRead, 0, read));
    EXPECT_EQ(fourth->column, at(R::Instance));
    // For MS/TP the IP address is no slave ID; for another type the key is the object type and no address is checked.
    const auto slave = checkRequestRow(StoredTable::BacnetRead, 1, read, 0);
    ASSERT_TRUE(slave);
    EXPECT_EQ(formatCheckFailure(*slave, StringTable()), "Error in Read, row 1!! Slave ID must be between 0 and 254");
    read.setCell(0, at(R::Address), "");
    EXPECT_FALSE(checkRequestRow(StoredTable::BacnetRead, 0, read, 0));
    EXPECT_FALSE(checkRequestRow(StoredTable::BacnetRead, 2, read, 0));
}

} // namespace
} // namespace tessera
