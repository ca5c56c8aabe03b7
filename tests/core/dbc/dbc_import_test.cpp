#include "core/dbc/dbc_import.h"

#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_tables.h"
#include "core/base/int_conversion.h"
#include "core/can/frame_check.h"
#include "core/can/frame_columns.h"
#include "core/can/frame_tables.h"
#include "core/dbc/dbc_frame_rows.h"
#include "core/dbc/dbc_reader.h"
#include "core/ede/ede_import.h"
#include "core/language/string_table.h"
#include "dbc_test_files.h"

namespace tessera {
namespace {

using Texts = std::vector<std::string>;

// ChillerData (0x3E8, 8 bytes, signals in bytes 1 to 6), ChillerCommand
// (0x3E9, 3 bytes, all carry signals), ChillerEnergy (29-bit 0x7D0, 6 bytes).
const DbcDatabase& chiller()
{
    static const DbcDatabase db = readDbcBytes(dbcTestFile("kvaser_crlf.dbc")).database;
    return db;
}
constexpr std::size_t kChillerData = 0;
constexpr std::size_t kChillerCommand = 1;
constexpr std::size_t kChillerEnergy = 2;

// The four tables of a configuration, as an import looks at them.
struct Tables {
    TextTable read = makeTable(kReadRequestColumns);
    TextTable write = makeTable(kWriteRequestColumns);
    TextTable receive = makeTable(kReceiveFrameColumns);
    TextTable transmit = makeTable(kTransmitFrameColumns);

    TablesInHand inHand() const
    {
        TablesInHand tables;
        tables[StoredTable::BacnetRead] = {&requestTableDescriptor(StoredTable::BacnetRead), &read};
        tables[StoredTable::BacnetWrite] = {&requestTableDescriptor(StoredTable::BacnetWrite), &write};
        tables[StoredTable::CanReceive] = {&frameTableDescriptor(StoredTable::CanReceive), &receive};
        tables[StoredTable::CanTransmit] = {&frameTableDescriptor(StoredTable::CanTransmit), &transmit};
        return tables;
    }

    // A read request of a device's analog input: its value over `bytes` bytes at `position`.
    void addRead(std::size_t row, std::uint32_t position, std::uint32_t bytes)
    {
        const auto set = [&](ReadColumn c, std::string text) { read.setCell(row, columnIndex(c), std::move(text)); };
        set(ReadColumn::Address, "192.168.0.20");
        set(ReadColumn::ObjectType, "Analog Input");
        set(ReadColumn::Instance, std::to_string(row));
        set(ReadColumn::NumByte, std::to_string(bytes));
        set(ReadColumn::Position, std::to_string(position));
    }

    // The chosen messages into the tables, as the window's one edit puts them.
    ImportedRowsAdded import(const DbcDatabase& database, const std::vector<DbcChosenMessage>& chosen,
                             DbcImportRows* rows = nullptr)
    {
        const DbcImportRows made = dbcImportRows(database, chosen, inHand());
        if (rows) *rows = made;
        const ImportedRowsAdded added = addImportedRows(inHand(), 0, made.rows);
        apply(added);
        return added;
    }

    void apply(const ImportedRowsAdded& added)
    {
        applyCellChanges(read, added.changes[StoredTable::BacnetRead]);
        applyCellChanges(write, added.changes[StoredTable::BacnetWrite]);
        applyCellChanges(receive, added.changes[StoredTable::CanReceive]);
        applyCellChanges(transmit, added.changes[StoredTable::CanTransmit]);
    }
};

Texts bytesOf(const TextTable& table, std::size_t byte1, std::size_t row)
{
    Texts bytes;
    for (std::size_t n = 0; n < kFrameDataBytes; ++n) bytes.push_back(table.cell(row, byte1 + n));
    return bytes;
}

// The positions a row's Byte cells name, in frame order.
std::vector<int> positionsOf(const TextTable& table, std::size_t byte1, std::size_t row)
{
    std::vector<int> positions;
    for (const std::string& text : bytesOf(table, byte1, row)) {
        if (text != "None") positions.push_back(strToIntDef(text, -1));
    }
    return positions;
}

bool consecutive(const std::vector<int>& positions)
{
    for (std::size_t i = 1; i < positions.size(); ++i) {
        if (positions[i] != positions[i - 1] + 1) return false;
    }
    return true;
}

const std::size_t kReceiveByte1 = columnIndex(ReceiveColumn::Byte1);
const std::size_t kTransmitByte1 = columnIndex(TransmitColumn::Byte1);

// The frames share the one placement with every other import: a frame's
// signal bytes take free bytes together and in frame order, no byte that a
// request or another frame uses, and an EDE object imported afterwards
// finds its value a place none of them has.
TEST(DbcImport, ChosenMessagesBecomeFramesOfBothTablesThroughTheSharedPlacement)
{
    Tables tables;
    tables.addRead(0, 0, 4);
    const ImportedRowsAdded added =
        tables.import(chiller(), {{kChillerData, DbcDirection::Receive}, {kChillerCommand, DbcDirection::Transmit}});
    ASSERT_EQ(added.rows[StoredTable::CanReceive], 1u);
    ASSERT_EQ(added.rows[StoredTable::CanTransmit], 1u);
    EXPECT_EQ(added.notAddedSources, std::vector<std::size_t>{});

    EXPECT_EQ(tables.receive.cell(0, ReceiveColumn::CobId), "0x3E8");
    EXPECT_EQ(tables.receive.cell(0, ReceiveColumn::Mnemonic), "ChillerData");
    EXPECT_EQ(tables.transmit.cell(0, TransmitColumn::CobId), "0x3E9");
    const Texts receiveBytes = bytesOf(tables.receive, kReceiveByte1, 0);
    EXPECT_EQ(Texts(receiveBytes.begin() + 6, receiveBytes.end()), (Texts{"None", "None"}));
    const std::vector<int> data = positionsOf(tables.receive, kReceiveByte1, 0);
    const std::vector<int> command = positionsOf(tables.transmit, kTransmitByte1, 0);
    ASSERT_EQ(data.size(), 6u);
    ASSERT_EQ(command.size(), 3u);
    EXPECT_TRUE(consecutive(data));
    EXPECT_TRUE(consecutive(command));

    tables.apply(addImportedRows(tables.inHand(), 0,
                                 edeImportRows({{[] {
                                                   EdeObject o;
                                                   o.objectName = "AI7";
                                                   o.objectType = 0;
                                                   o.objectInstance = 7;
                                                   o.importObject = o.read = true;
                                                   return o;
                                               }()}},
                                               "192.168.0.21")));
    const int ede = strToIntDef(tables.read.cell(1, ReadColumn::Position), -1);
    std::vector<int> taken = {0, 1, 2, 3, ede, ede + 1, ede + 2, ede + 3};
    taken.insert(taken.end(), data.begin(), data.end());
    taken.insert(taken.end(), command.begin(), command.end());
    std::bitset<kExchangeMemorySize> used;
    for (int position : taken) {
        ASSERT_TRUE(position >= 0 && position < static_cast<int>(kExchangeMemorySize)) << position;
        EXPECT_FALSE(used.test(static_cast<std::size_t>(position))) << "position " << position << " taken twice";
        used.set(static_cast<std::size_t>(position));
    }
    EXPECT_EQ(checkFrameTable(StoredTable::CanReceive, tables.receive), std::nullopt);
    EXPECT_EQ(checkFrameTable(StoredTable::CanTransmit, tables.transmit), std::nullopt);
}

TEST(DbcImport, AFrameAlreadyInItsTableIsNotAddedAgainAndNamed)
{
    struct Case {
        const char* what;
        const char* cobId;
        std::string_view type;
        bool added;
    };
    const Case cases[] = {
        {"the same identifier typed in decimal", "1000", kCanType11Bits, false},
        {"the same identifier in hexadecimal, a blank before it", " 0x3e8", kCanType11Bits, false},
        {"the same number as a 29-bit frame", "1000", kCanType29Bits, true},
        {"another identifier", "0x3E9", kCanType11Bits, true},
    };
    for (const Case& c : cases) {
        Tables tables;
        tables.receive.setCell(0, columnIndex(ReceiveColumn::CobId), c.cobId);
        tables.receive.setCell(0, columnIndex(ReceiveColumn::CanType), std::string(c.type));
        // A frame of the other table does not count.
        tables.transmit.setCell(0, columnIndex(TransmitColumn::CobId), "0x3E8");
        DbcImportRows rows;
        const ImportedRowsAdded added = tables.import(chiller(), {{kChillerData, DbcDirection::Receive}}, &rows);
        EXPECT_EQ(added.rows[StoredTable::CanReceive], c.added ? 1u : 0u) << c.what;
        EXPECT_EQ(rows.alreadyThere.empty(), c.added) << c.what;
    }

    // Chosen twice in one import, it is added once.
    Tables tables;
    DbcImportRows rows;
    tables.import(chiller(), {{kChillerData, DbcDirection::Receive}, {kChillerData, DbcDirection::Receive}}, &rows);
    EXPECT_EQ(rows.rows.size(), 1u);
    const std::optional<Message> there = dbcAlreadyThereMessage(chiller(), rows);
    ASSERT_TRUE(there);
    EXPECT_EQ(formatMessage(*there, StringTable()),
              "1 of the chosen messages was not added again: the frame table holds a frame with its identifier "
              "already:\nChillerData (0x3E8)");
}

// Twelve bytes are left at the end of the memory: the two frames of six
// bytes fit, the third does not and is named.
TEST(DbcImport, WhatDoesNotFitIsCountedAndNamed)
{
    Tables tables;
    for (std::size_t row = 0; row < 6; ++row) tables.addRead(row, static_cast<std::uint32_t>(row * 238), 238);
    const ImportedRowsAdded added = tables.import(chiller(), {{kChillerData, DbcDirection::Receive},
                                                              {kChillerEnergy, DbcDirection::Receive},
                                                              {kChillerCommand, DbcDirection::Transmit}});
    EXPECT_EQ(added.rows[StoredTable::CanReceive], 2u);
    EXPECT_EQ(added.rows[StoredTable::CanTransmit], 0u);
    const std::optional<Message> notAdded = dbcNotAddedMessage(chiller(), added);
    ASSERT_TRUE(notAdded);
    EXPECT_EQ(formatMessage(*notAdded, StringTable()),
              "1 of the chosen messages was not added: the frame table has no free row, or the exchange memory no "
              "room for its data bytes:\nChillerCommand (0x3E9)");
    EXPECT_EQ(positionsOf(tables.receive, kReceiveByte1, 0), (std::vector<int>{1428, 1429, 1430, 1431, 1432, 1433}));
    EXPECT_EQ(positionsOf(tables.receive, kReceiveByte1, 1), (std::vector<int>{1434, 1435, 1436, 1437, 1438, 1439}));
}

// A message that carries no signal still becomes a frame, which takes no
// byte of the memory; the converter's own time-out of an exported database
// comes back in place of the cycles of the sender.
TEST(DbcImport, AFrameWithoutSignalsTakesNoByteAndTheExportedTimeOutComesBack)
{
    const DbcDatabase database = readDbcBytes("BU_: VK31840\n"
                                              "BO_ 256 Empty: 2 Vector__XXX\n"
                                              "BO_ 257 Timed: 1 Vector__XXX\n"
                                              " SG_ Byte1 : 0|8@1+ (1,0) [0|0] \"\" VK31840\n"
                                              "BA_DEF_ BO_ \"GenMsgCycleTime\" INT 0 65535;\n"
                                              "BA_DEF_ BO_ \"VK31840_TimeOut\" INT 0 100000000;\n"
                                              "BA_ \"GenMsgCycleTime\" BO_ 257 100;\n"
                                              "BA_ \"VK31840_TimeOut\" BO_ 257 250;\n")
                                     .database;
    Tables tables;
    // The memory is full.
    for (std::size_t row = 0; row < 6; ++row) tables.addRead(row, static_cast<std::uint32_t>(row * 240), 240);
    const ImportedRowsAdded added = tables.import(database, {{0, DbcDirection::Receive}});
    EXPECT_EQ(added.rows[StoredTable::CanReceive], 1u);
    EXPECT_EQ(bytesOf(tables.receive, kReceiveByte1, 0), Texts(8, "None"));

    const DbcFrameRow timed = dbcFrameRow(database, database.messages[1], StoredTable::CanReceive);
    EXPECT_EQ(timed.cells[columnIndex(ReceiveColumn::TimeOut)], "250");
}

} // namespace
} // namespace tessera
