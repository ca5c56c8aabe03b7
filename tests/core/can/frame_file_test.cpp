#include "core/can/frame_file.h"

#include <gtest/gtest.h>

#include "core/base/atomic_file.h"
#include "core/can/frame_columns.h"
#include "test_folder.h"

namespace tessera {
namespace {

using R = ReceiveColumn;
using T = TransmitColumn;

TEST(FrameFile, MissingAttributesLoadTheWindowsDefaults)
{
    TestFolder folder;
    const auto receive =
        folder.write("CAN_Receive_Frames.xml", "<Receive_Frames><row COBID=\"291\"/></Receive_Frames>");
    const FrameTableLoad loaded = loadFrameTable(receive, StoredTable::CanReceive);
    EXPECT_EQ(loaded.status, XmlLoadStatus::Loaded);
    EXPECT_EQ(loaded.table.cell(0, R::Number), "1");
    EXPECT_EQ(loaded.table.cell(0, R::Enable), "Y");
    EXPECT_EQ(loaded.table.cell(0, R::TimeOut), "0");
    EXPECT_EQ(loaded.table.cell(0, R::CanType), "");
    EXPECT_EQ(loaded.table.cell(1, R::Enable), "Y");
    EXPECT_EQ(loaded.table.cell(1, R::TimeOut), "");

    // Time defaults to "0" only for a row sent on timer.
    const auto transmit = folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"1\"/>"
                                                              "<row COBID=\"2\" OnTimer=\"Y\"/></Transmit_Frames>");
    const TextTable table = loadFrameTable(transmit, StoredTable::CanTransmit).table;
    EXPECT_EQ(table.cell(0, T::CanType), "2.0A (11 bits)");
    EXPECT_EQ(table.cell(0, T::OnChange), "Y");
    EXPECT_EQ(table.cell(0, T::OnTimer), "N");
    EXPECT_EQ(table.cell(0, T::Time), "");
    EXPECT_EQ(table.cell(1, T::Time), "0");
}

TEST(FrameFile, SavedFileHoldsTheRowsInUseAndReadsBack)
{
    TestFolder folder;
    const auto file = folder.path() / "CAN_Send_Frames.xml";
    TextTable table = makeTable(kTransmitFrameColumns);
    table.setCell(0, static_cast<std::size_t>(T::CobId), "0x10");
    table.setCell(0, static_cast<std::size_t>(T::Byte1), "None");
    ASSERT_TRUE(saveFrameTable(file, StoredTable::CanTransmit, table).ok());
    EXPECT_EQ(readWholeFile(file),
              std::optional<std::string>("<Transmit_Frames><row Enable=\"Y\" COBID=\"0x10\" CAN_Type=\"\" Dim=\"\" "
                                         "OnChange=\"\" OnTimer=\"\" Time=\"\" Byte1=\"None\" Byte2=\"\" Byte3=\"\" "
                                         "Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/>"
                                         "</Transmit_Frames><!--SW_VERSION = 1.001-->"));
    EXPECT_EQ(loadFrameTable(file, StoredTable::CanTransmit).table, table);
}

// A text the file would cut at a NUL is refused: the old file stays, and the
// reason names the cell.
TEST(FrameFile, ACellNoFileCanKeepIsRefusedAndTheOldFileKept)
{
    TestFolder folder;
    const auto file = folder.write("CAN_Send_Frames.xml", "<Transmit_Frames/>");
    TextTable table = makeTable(kTransmitFrameColumns);
    table.setCell(0, static_cast<std::size_t>(T::CobId), "0x10");
    table.setCell(0, static_cast<std::size_t>(T::Mnemonic), std::string("Flow\0temperature", 16));
    const IoResult saved = saveFrameTable(file, StoredTable::CanTransmit, table);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().reason,
              "row 1, Mnemonic: a character no configuration file can keep (NUL, U+FFFE or U+FFFF)");
    EXPECT_EQ(readWholeFile(file), std::optional<std::string>("<Transmit_Frames/>"));
}

TEST(FrameFile, RowsBelowAnEmptyRowAreStoredWithoutTheGap)
{
    TestFolder folder;
    const auto file = folder.path() / "CAN_Receive_Frames.xml";
    TextTable table = makeTable(kReceiveFrameColumns);
    const auto cobId = static_cast<std::size_t>(R::CobId);
    table.setCell(0, cobId, "1");
    table.setCell(1, cobId, "2");
    table.setCell(3, cobId, "4");
    table.setCell(2, static_cast<std::size_t>(R::Mnemonic), "no CobID, not in use");
    ASSERT_TRUE(saveFrameTable(file, StoredTable::CanReceive, table).ok());
    const TextTable read = loadFrameTable(file, StoredTable::CanReceive).table;
    EXPECT_EQ(read.cell(0, R::CobId), "1");
    EXPECT_EQ(read.cell(1, R::CobId), "2");
    EXPECT_EQ(read.cell(2, R::CobId), "4");
    EXPECT_EQ(read.cell(2, R::Mnemonic), "");
    EXPECT_EQ(read.cell(3, R::CobId), "");
}

TEST(FrameFile, OnlyElementsAreRowsAndRowsBeyondTheTableAreCounted)
{
    TestFolder folder;
    std::string xml = "<Receive_Frames><!-- typed by hand --><row COBID=\"1\"/>";
    for (int i = 0; i < 513; ++i) xml += "<row COBID=\"" + std::to_string(i + 2) + "\"/>";
    const auto file = folder.write("CAN_Receive_Frames.xml", xml + "</Receive_Frames>");
    const FrameTableLoad loaded = loadFrameTable(file, StoredTable::CanReceive);
    EXPECT_EQ(loaded.table.cell(0, R::CobId), "1");
    EXPECT_EQ(loaded.table.cell(511, R::CobId), "512");
    EXPECT_EQ(loaded.rows.beyond, 2u);
}

TEST(FrameFile, AnUnreadableFileLeavesTheTableReset)
{
    TestFolder folder;
    const auto file = folder.write("CAN_Receive_Frames.xml", "<Receive_Frames><row COBID=\"1\"");
    const FrameTableLoad loaded = loadFrameTable(file, StoredTable::CanReceive);
    EXPECT_EQ(loaded.status, XmlLoadStatus::Malformed);
    ASSERT_TRUE(loaded.error.has_value());
    EXPECT_EQ(loaded.error->file, file);
    EXPECT_EQ(loaded.table, makeTable(kReceiveFrameColumns));
}

TEST(FrameFile, PositionListsHoldNoneThenEveryPosition)
{
    const auto& positions = exchangeMemoryPositionsOrNone();
    ASSERT_EQ(positions.size(), 1441u);
    EXPECT_EQ(positions.front(), "None");
    EXPECT_EQ(positions.back(), "1439");
    EXPECT_EQ(kReceiveFrameColumns[static_cast<std::size_t>(R::Byte1)].list, &exchangeMemoryPositionsOrNone);
}

} // namespace
} // namespace tessera
