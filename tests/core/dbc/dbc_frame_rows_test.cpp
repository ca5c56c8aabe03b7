#include "core/dbc/dbc_frame_rows.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/can/frame_check.h"
#include "core/can/frame_columns.h"
#include "core/can/frame_tables.h"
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

// Imported, a message's signal bytes take positions together and in frame
// order, in the lowest run of free bytes that holds them all (here before
// the bytes 10 and 11 the table uses), gaps between its signal bytes closed;
// a message without signals takes a row and no byte.
TEST(DbcFrameRows, AnImportPlacesTheSignalBytesTogetherInTheLowestFreeRun)
{
    const DbcDatabase& db = boilerDatabase();
    TextTable receive = makeTable(kReceiveFrameColumns);
    const std::size_t byte1 = columnIndex(ReceiveColumn::Byte1);
    receive.setCell(0, columnIndex(ReceiveColumn::CobId), "0x100");
    receive.setCell(0, columnIndex(ReceiveColumn::CanType), std::string(kCanType11Bits));
    receive.setCell(0, columnIndex(ReceiveColumn::Dim), "2");
    receive.setCell(0, columnIndex(ReceiveColumn::TimeOut), "0");
    receive.setCell(0, byte1, "10");
    receive.setCell(0, byte1 + 1, "11");

    const DbcFrameRow boiler = dbcFrameRow(db, db.messages[0], StoredTable::CanReceive);
    DbcFrameRow silent = boiler;
    silent.signalBytes.clear();
    DbcFrameRow apart = boiler;
    apart.signalBytes = {1, 3};
    const std::vector<ImportedRow> rows = {importedFrameRow(boiler, 0), importedFrameRow(silent, 1),
                                           importedFrameRow(apart, 2)};
    TablesInHand tables;
    tables[StoredTable::CanReceive] = {&frameTableDescriptor(StoredTable::CanReceive), &receive};
    const ImportedRowsAdded added = addImportedRows(tables, 0, rows);
    EXPECT_EQ(added.rows[StoredTable::CanReceive], 3u);
    EXPECT_EQ(added.sourcesNotAdded, 0u);
    applyCellChanges(receive, added.changes[StoredTable::CanReceive]);
    const auto bytes = [&](std::size_t row) {
        Cells cells;
        for (std::size_t n = 0; n < kFrameDataBytes; ++n) cells.push_back(receive.cell(row, byte1 + n));
        return cells;
    };
    EXPECT_EQ(bytes(1), (Cells{"0", "1", "2", "3", "4", "5", "None", "None"}));
    EXPECT_EQ(bytes(2), (Cells{"None", "None", "None", "None", "None", "None", "None", "None"}));
    EXPECT_EQ(bytes(3), (Cells{"None", "6", "None", "7", "None", "None", "None", "None"}));
    const auto failure = checkFrameTable(StoredTable::CanReceive, receive);
    EXPECT_FALSE(failure) << (failure ? formatCheckFailure(*failure, StringTable()) : "");
}

} // namespace
} // namespace tessera
