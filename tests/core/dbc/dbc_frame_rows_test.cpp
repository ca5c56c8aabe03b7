#include "core/dbc/dbc_frame_rows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/can/frame_check.h"
#include "core/can/frame_columns.h"
#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_selection.h"
#include "core/language/string_table.h"
#include "dbc_test_files.h"

namespace tessera {
namespace {

using Cells = std::vector<std::string>;

const DbcDatabase& boilerDatabase()
{
    static const DbcDatabase db = readDbcBytes(dbcTestFile("vector_candb_crlf_latin1.dbc")).database;
    return db;
}

const DbcDatabase& chillerDatabase()
{
    static const DbcDatabase db = readDbcBytes(dbcTestFile("kvaser_crlf.dbc")).database;
    return db;
}

// The Motorola temperatures keep the frame's byte order: bytes 1 to 4 and
// the bits of byte 5 each take a position, bytes 7 and 8 carry nothing.
TEST(DbcFrameRows, AReceivedMessageBecomesARowOfTheReceiveTable)
{
    const DbcDatabase& db = boilerDatabase();
    const DbcFrameRow row = dbcFrameRow(db, db.messages[0], StoredTable::CanReceive);
    EXPECT_EQ(row.cells, (Cells{"", "Y", "0x18FF5001", "2.0B (29 bits)", "8", "300", "None", "None", "None", "None",
                                "None", "None", "None", "None", "BoilerStatus"}));
    EXPECT_EQ(row.signalBytes, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(row.signalList.size(), 5u);
    EXPECT_EQ(row.signalList[0].bytes, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(row.signalList[0].byteOrder, DbcByteOrder::Motorola);
    EXPECT_EQ(row.signalList[0].startBit, std::nullopt);
    // A one-bit signal: its byte, and its bit in that byte as the Start Bit.
    EXPECT_EQ(row.signalList[3].bytes, std::vector<std::uint32_t>{4});
    EXPECT_EQ(row.signalList[3].startBit, 3u);

    DbcFrameRow placed = row;
    const std::vector<std::size_t> positions = {100, 101, 102, 103, 104, 105};
    setDbcFramePositions(placed, positions);
    EXPECT_EQ(Cells(placed.cells.begin() + 6, placed.cells.begin() + 14),
              (Cells{"100", "101", "102", "103", "104", "105", "None", "None"}));
}

TEST(DbcFrameRows, TheSendTypeAndCycleTimeSayWhenATransmittedFrameGoesOut)
{
    struct Case {
        const char* shows;
        const DbcDatabase& db;
        std::size_t message;
        Cells timing; // OnChange, OnTimer, Time
        const char* timeOut;
    };
    const Case cases[] = {
        {"cyclic every 500 ms", boilerDatabase(), 1, {"N", "Y", "500"}, "1500"},
        {"no cycle time: on change", boilerDatabase(), 2, {"Y", "N", ""}, "0"},
        {"cyclic and on change", chillerDatabase(), 0, {"Y", "Y", "200"}, "600"},
        {"cyclic every second", chillerDatabase(), 1, {"N", "Y", "1000"}, "3000"},
        {"the default send type, spontaneous", chillerDatabase(), 2, {"Y", "N", ""}, "0"},
    };
    for (const Case& c : cases) {
        const DbcFrameRow transmit = dbcFrameRow(c.db, c.db.messages[c.message], StoredTable::CanTransmit);
        using T = TransmitColumn;
        EXPECT_EQ((Cells{transmit.cells[columnIndex(T::OnChange)], transmit.cells[columnIndex(T::OnTimer)],
                         transmit.cells[columnIndex(T::Time)]}),
                  c.timing)
            << c.shows;
        const DbcFrameRow receive = dbcFrameRow(c.db, c.db.messages[c.message], StoredTable::CanReceive);
        EXPECT_EQ(receive.cells[columnIndex(ReceiveColumn::TimeOut)], c.timeOut) << c.shows;
    }
}

// Every chosen message of every tool's database, its signal bytes given
// positions, passes the frame window's check in both tables.
TEST(DbcFrameRows, EveryRowPassesTheFrameCheckOnceItsBytesArePlaced)
{
    const StringTable strings;
    for (const char* name : {"vector_candb_crlf_latin1.dbc", "cantools_multiplexed_canfd_utf8.dbc", "kvaser_crlf.dbc",
                             "malformed_between_good.dbc"}) {
        const DbcDatabase db = readDbcBytes(dbcTestFile(name)).database;
        for (StoredTable kind : {StoredTable::CanReceive, StoredTable::CanTransmit}) {
            const auto& columns = kind == StoredTable::CanReceive ? std::span<const ColumnSpec>(kReceiveFrameColumns)
                                                                  : std::span<const ColumnSpec>(kTransmitFrameColumns);
            TextTable table = makeTable(columns);
            std::size_t next = 1430;
            std::size_t rows = 0;
            const DbcSelection selection(db);
            for (const DbcListedMessage& listed : selection.listed()) {
                if (listed.unchoosable) continue;
                DbcFrameRow row = dbcFrameRow(db, db.messages[listed.message], kind);
                std::vector<std::size_t> positions(row.signalBytes.size());
                std::iota(positions.begin(), positions.end(), next);
                next = (next + positions.size()) % 1432;
                setDbcFramePositions(row, positions);
                putDbcFrameRow(row, table, rows++);
            }
            EXPECT_GT(rows, 0u) << name;
            const auto failure = checkFrameTable(kind, table);
            EXPECT_FALSE(failure) << name << ": " << (failure ? formatCheckFailure(*failure, strings) : "");
        }
    }
}

} // namespace
} // namespace tessera
