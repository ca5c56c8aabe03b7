#include "core/can/frame_check.h"

#include <gtest/gtest.h>

#include "core/can/frame_columns.h"
#include "core/language/string_table.h"

namespace tessera {
namespace {

using Cells = std::vector<std::pair<std::size_t, std::string>>;

template <typename Column> std::pair<std::size_t, std::string> set(Column column, std::string text)
{
    return {static_cast<std::size_t>(column), std::move(text)};
}

// The column of data byte n (1 to 8).
template <typename Column> std::size_t byte(int n)
{
    return static_cast<std::size_t>(Column::Byte1) + static_cast<std::size_t>(n - 1);
}

template <typename Column> std::size_t at(Column column)
{
    return static_cast<std::size_t>(column);
}

// A valid frame of each table: CobID 0x100, 11 bits, 2 bytes at 10 and 11.
Cells validReceive()
{
    using C = ReceiveColumn;
    return {set(C::CobId, "0x100"), set(C::CanType, "2.0A (11 bits)"), set(C::Dim, "2"), set(C::TimeOut, "0"),
            set(C::Byte1, "10"),    set(C::Mnemonic, "Boiler")};
}

Cells validTransmit()
{
    using C = TransmitColumn;
    return {set(C::CobId, "0x100"), set(C::CanType, "2.0A (11 bits)"),
            set(C::Dim, "2"),       set(C::OnTimer, "N"),
            set(C::Time, ""),       set(C::Byte1, "10")};
}

TextTable tableWith(StoredTable kind, std::size_t row, const Cells& base, const Cells& changes)
{
    TextTable table = makeTable(frameTableDefinition(kind).table().columns);
    for (const auto& [column, text] : base) table.setCell(row, column, text);
    for (const auto& [column, text] : changes) table.setCell(row, column, text);
    return table;
}

// The message and the failing column, or "" when the row passes.
std::pair<std::string, std::size_t> verdict(StoredTable kind, const TextTable& table)
{
    const auto failure = checkFrameTable(kind, table);
    if (!failure) return {"", 0};
    return {formatCheckFailure(*failure, StringTable()), failure->column};
}

TEST(FrameCheck, ReceiveRows)
{
    using C = ReceiveColumn;
    struct Case {
        const char* name;
        Cells changes;
        const char* message;
        std::size_t column = 0;
    };
    const Case cases[] = {
        {"valid", {}, ""},
        {"disabled rows are not checked", {set(C::Enable, "N"), set(C::CobId, "abc")}, ""},
        {"nor rows with an empty Enable, which the compiler leaves out",
         {set(C::Enable, ""), set(C::CobId, "abc")},
         ""},
        // The check took " y " as enabled, the compiler leaves the frame out.
        {"enable in small letters",
         {set(C::Enable, " y "), set(C::CobId, "abc")},
         "Error row 4!! Enable is neither ticked nor cleared: tick or clear it",
         at(C::Enable)},
        {"enable n",
         {set(C::Enable, "n")},
         "Error row 4!! Enable is neither ticked nor cleared: tick or clear it",
         at(C::Enable)},
        {"11-bit top", {set(C::CobId, "2047")}, ""},
        {"11-bit beyond", {set(C::CobId, "2048")}, "Error row 4!! CobID must be between 0 and 2047", at(C::CobId)},
        {"29 bits", {set(C::CobId, "2048"), set(C::CanType, "2.0B (29 bits)")}, ""},
        // An empty type is checked as 29 bits but compiled as 11 bits: the
        // two agree up to 2047 only.
        {"empty type up to 2047", {set(C::CobId, "2047"), set(C::CanType, "")}, ""},
        {"empty type above 2047",
         {set(C::CobId, "0x18FF5001"), set(C::CanType, "")},
         "Error row 4!! Type must be 2.0A (11 bits) or 2.0B (29 bits)",
         at(C::CanType)},
        {"type of no list above 2047",
         {set(C::CobId, "0x1FFFFFFF"), set(C::CanType, "2.0b (29 bits)")},
         "Error row 4!! Type must be 2.0A (11 bits) or 2.0B (29 bits)",
         at(C::CanType)},
        {"29-bit type with blanks", {set(C::CobId, "0x18FF5001"), set(C::CanType, " 2.0B (29 bits) ")}, ""},
        {"29-bit beyond",
         {set(C::CobId, "536870912"), set(C::CanType, "")},
         "Error row 4!! CobID must be between 0x00000000 and 0x1FFFFFFF",
         at(C::CobId)},
        {"dimension 0", {set(C::Dim, "0")}, "Error row 4!! Dimension must be between 1 and 8", at(C::Dim)},
        {"dimension 9", {set(C::Dim, "9")}, "Error row 4!! Dimension must be between 1 and 8", at(C::Dim)},
        {"timeout top", {set(C::TimeOut, "100000000")}, ""},
        {"timeout beyond",
         {set(C::TimeOut, "100000001")},
         "Error row 4!! TimeOut must be between 0 and 100000000 milliseconds",
         at(C::TimeOut)},
        {"timeout negative",
         {set(C::TimeOut, "-1")},
         "Error row 4!! TimeOut must be between 0 and 100000000 milliseconds",
         at(C::TimeOut)},
        {"last position and None", {set(C::Byte1, "1439"), set(byte<C>(2), " None ")}, ""},
        {"bytes beyond the dimension", {set(byte<C>(3), "5000")}, ""},
        {"position beyond",
         {set(byte<C>(2), "1440")},
         "Error row 4!! Byte2 must be between 0 and 1439 or None",
         byte<C>(2)},
        {"position with a trailing blank",
         {set(C::Byte1, "12 ")},
         "Error row 4!! Byte1 must be between 0 and 1439 or None",
         at(C::Byte1)},
    };
    for (const Case& c : cases) {
        const auto [message, column] =
            verdict(StoredTable::CanReceive, tableWith(StoredTable::CanReceive, 3, validReceive(), c.changes));
        EXPECT_EQ(message, c.message) << c.name;
        if (*c.message) {
            EXPECT_EQ(column, c.column) << c.name;
        }
    }
}

TEST(FrameCheck, TransmitRows)
{
    using C = TransmitColumn;
    struct Case {
        const char* name;
        Cells changes;
        const char* message;
    };
    const Case cases[] = {
        {"time unchecked without timer", {set(C::Time, "abc")}, ""},
        {"time checked on timer",
         {set(C::OnTimer, "Y"), set(C::Time, "abc")},
         "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
        {"on timer in small letters",
         {set(C::OnTimer, "y"), set(C::Time, "-5")},
         "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
        {"time 0", {set(C::OnTimer, "Y"), set(C::Time, "0")}, ""},
        {"neither on change nor on timer", {set(C::OnChange, "N"), set(C::OnTimer, "N")}, ""},
        {"on timer in small letters with a valid time",
         {set(C::OnTimer, "y"), set(C::Time, "100")},
         "Error row 1!! OnTimer is neither ticked nor cleared: tick or clear it"},
        {"on change ticked, cleared, or empty as Insert Row leaves it", {set(C::OnChange, "")}, ""},
        {"on change of another text",
         {set(C::OnChange, "maybe")},
         "Error row 1!! OnChange is neither ticked nor cleared: tick or clear it"},
        {"29-bit beyond",
         {set(C::CobId, "0x20000000"), set(C::CanType, "2.0B (29 bits)")},
         "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
        {"dimension", {set(C::Dim, "")}, "Error row 1!! Dimension must be between 1 and 8"},
        {"eighth position",
         {set(C::Dim, "8"), set(byte<C>(8), "1440")},
         "Error row 1!! Byte8 must be between 0 and 1439 or None"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            verdict(StoredTable::CanTransmit, tableWith(StoredTable::CanTransmit, 0, validTransmit(), c.changes)).first,
            c.message)
            << c.name;
    }
}

TEST(FrameCheck, EveryRowInUseIsCheckedAndNamedAsTheUserSeesIt)
{
    using C = ReceiveColumn;
    // Rows 1 and 2 in use, row 3 empty, row 4 holds a bad frame: it is checked.
    TextTable table = tableWith(StoredTable::CanReceive, 0, validReceive(), {});
    for (const auto& [column, text] : validReceive()) table.setCell(1, column, text);
    table.setCell(3, static_cast<std::size_t>(C::CobId), "3000");
    table.setCell(3, static_cast<std::size_t>(C::CanType), "2.0A (11 bits)");
    const auto failure = checkFrameTable(StoredTable::CanReceive, table);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->row, 4);
    EXPECT_EQ(formatCheckFailure(*failure, StringTable()), "Error row 4!! CobID must be between 0 and 2047");

    EXPECT_FALSE(checkFrameTable(StoredTable::CanReceive, makeTable(kReceiveFrameColumns)).has_value());
}

TEST(FrameCheck, OneRowIsCheckedAsOkChecksIt)
{
    using C = TransmitColumn;
    // Row 2 fails on its Time, row 5 on its CobID; row 3 is not in use.
    TextTable table =
        tableWith(StoredTable::CanTransmit, 1, validTransmit(), {set(C::OnTimer, "Y"), set(C::Time, "-5")});
    for (const auto& [column, text] : validTransmit()) table.setCell(4, column, text);
    table.setCell(4, at(C::CobId), "4000");
    table.setCell(2, at(C::Dim), "99");

    const auto second = checkFrameRow(StoredTable::CanTransmit, table, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second, checkFrameTable(StoredTable::CanTransmit, table));
    EXPECT_EQ(second->column, at(C::Time));
    const auto fifth = checkFrameRow(StoredTable::CanTransmit, table, 4);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(formatCheckFailure(*fifth, StringTable()), "Error row 5!! CobID must be between 0 and 2047");
    // A row without CobID is not in use, whatever else it holds; a valid row and a row past the table pass.
    EXPECT_FALSE(checkFrameRow(StoredTable::CanTransmit, table, 2));
    EXPECT_FALSE(checkFrameRow(StoredTable::CanTransmit, table, 0));
    EXPECT_FALSE(checkFrameRow(StoredTable::CanTransmit, table, kTableRows));
}

} // namespace
} // namespace tessera
