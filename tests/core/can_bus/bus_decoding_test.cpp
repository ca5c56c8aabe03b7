#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configuration_writer.h"
#include "core/can_bus/bus_decoding.h"
#include "core/can_bus/bus_text.h"
#include "core/can_bus/seen_frame_rows.h"
#include "core/configuration/configuration_import.h"
#include "core/configuration/stored_tables.h"
#include "core/language/string_table.h"
#include "test_folder.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;

CanFrame frame(std::uint32_t id, bool extended, std::uint8_t length, std::int64_t milliseconds = 0)
{
    CanFrame f;
    f.identifier = id;
    f.extended = extended;
    f.length = length;
    f.time = milliseconds * 1000;
    return f;
}

BusDecodingRead plant()
{
    return readBusDecoding(ConfigurationFiles::in(PLANT_FOLDER));
}

TEST(BusDecoding, TellsWhatEachFrameOfPlantIsToTheConfiguration)
{
    const StringTable texts;
    const BusDecodingRead read = plant();
    ASSERT_FALSE(read.error);
    // 250K.
    EXPECT_EQ(read.bitRateIndex, 6u);
    const BusDecoding& decoding = read.decoding;
    const struct {
        FrameKey key;
        std::uint8_t dlc;
        const char* meaning;
        const char* memory;
    } cases[] = {
        {{0x181, false, false},
         2,
         "receive row 1",
         "Byte1 -> 100, Byte2 -> 101; sent on by write row 1: 192.168.10.50 Analog Value 10"},
        {{0x18FF5001, true, false},
         2,
         "receive row 2",
         "Byte1 -> 102, Byte2 -> 103; sent on by write row 1: 192.168.10.50 Analog Value 10"},
        {{0x201, false, false},
         5,
         "transmit row 1",
         "Byte1 <- 0, Byte2 <- 1, Byte3 <- 2, Byte4 <- 3, Byte5 <- 4; filled by read row 1: 192.168.10.50 Analog "
         "Input 1, read row 2: 192.168.10.50 Analog Input 2, read row 3: 192.168.10.50 Binary Input 1"},
        // The converter tells the formats apart: 0x181 in 29 bits is another frame.
        {{0x181, true, false}, 2, "not configured", ""},
        {{0x7FF, false, false}, 8, "not configured", ""},
        {{0x201, false, true},
         5,
         "remote request: transmit row 1",
         "Byte1 <- 0, Byte2 <- 1, Byte3 <- 2, Byte4 <- 3, Byte5 <- 4; filled by read row 1: 192.168.10.50 Analog Input "
         "1, read row 2: 192.168.10.50 Analog Input 2, read row 3: 192.168.10.50 Binary Input 1"},
        // A DLC other than the row's Dimension is worth a look.
        {{0x181, false, false}, 4, "receive row 1, Dimension in the row: 2", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frameMeaningText(decoding, c.key, c.dlc, texts), c.meaning) << c.key.identifier;
        if (c.memory) {
            EXPECT_EQ(frameMemoryText(decoding, c.key, texts), c.memory) << c.key.identifier;
        }
    }
    EXPECT_EQ(frameFormatText(true, texts), "29-bit");
}

TEST(BusDecoding, ListsTheConfiguredFramesNotHeard)
{
    const BusDecodingRead read = plant();
    BusStatistics statistics;
    statistics.add(frame(0x181, false, 2));
    // A remote request of the transmit frame is not the frame itself.
    CanFrame request = frame(0x201, false, 5);
    request.remote = true;
    statistics.add(request);
    std::vector<StoredRowRef> missing;
    for (std::uint32_t i : read.decoding.notSeen(statistics)) {
        missing.push_back({read.decoding.frames()[i].table, read.decoding.frames()[i].row});
    }
    EXPECT_THAT(missing,
                ElementsAre(StoredRowRef{StoredTable::CanReceive, 2}, StoredRowRef{StoredTable::CanTransmit, 1}));
    EXPECT_EQ(read.decoding.frames()[1].mnemonic, "Flow set point, high word");
}

TEST(BusDecoding, ADisabledRowOrAnUnreadableFileConfiguresNoFrame)
{
    const TestFolder folder;
    writeText(folder.path() / "CAN_Receive_Frames.xml",
              rowsXml("Receive_Frames",
                      {{{"Enable", "N"}, {"COBID", "0x181"}, {"Dim", "2"}},
                       {{"Enable", "Y"}, {"COBID", "0x182"}, {"CAN_Type", "2.0A (11 bits)"}, {"Dim", "1"}}}));
    const BusDecodingRead read = readBusDecoding(ConfigurationFiles::in(folder.path()));
    ASSERT_FALSE(read.error);
    const StringTable texts;
    EXPECT_EQ(frameMeaningText(read.decoding, {0x181, false, false}, 2, texts), "not configured");
    EXPECT_EQ(frameMeaningText(read.decoding, {0x182, false, false}, 1, texts), "receive row 2");
    EXPECT_EQ(frameMemoryText(read.decoding, {0x182, false, false}, texts), "no data byte has a position");
    // No ParGen.xml: the default 1000K.
    EXPECT_EQ(read.bitRateIndex, 9u);

    writeText(folder.path() / "CAN_Send_Frames.xml", "<Transmit_Frames><row");
    const BusDecodingRead broken = readBusDecoding(ConfigurationFiles::in(folder.path()));
    EXPECT_TRUE(broken.error);
    EXPECT_TRUE(broken.decoding.frames().empty());
}

TEST(SeenFrameRows, AFrameHeardBecomesAReceiveRowWithItsBytesInFreeBytes)
{
    BusStatistics statistics;
    CanFrame unknown = frame(0x18FF6001, true, 3);
    statistics.add(unknown);
    statistics.add(frame(0x300, false, 0));
    CanFrame request = frame(0x301, false, 2);
    request.remote = true;
    statistics.add(request);

    const auto row = seenFrameRow(statistics.identifiers()[0], "seen on the bus", 7);
    ASSERT_TRUE(row);
    EXPECT_THAT(row->cells, ElementsAre("", "Y", "0x18FF6001", "2.0B (29 bits)", "3", "0", "None", "None", "None",
                                        "None", "None", "None", "None", "None", "seen on the bus"));
    EXPECT_EQ(row->bytes, 3u);
    EXPECT_EQ(row->source, 7u);
    // No data bytes, or a remote request: no receive row.
    EXPECT_FALSE(seenFrameRow(statistics.identifiers()[1], "", 0));
    EXPECT_FALSE(seenFrameRow(statistics.identifiers()[2], "", 0));

    // Into PLANT: the next free row, its three bytes together in bytes no row uses.
    const ImportTables tables(ConfigurationFiles::in(PLANT_FOLDER), {});
    const UsedBytes before = usedBytes(tables.tables(), 0);
    const std::vector<ImportedRow> rows = {*row};
    const ImportedRowsAdded added = addImportedRows(tables.tables(), 0, rows);
    EXPECT_EQ(added.sourcesNotAdded, 0u);
    std::vector<std::string> positions;
    for (const CellChange& change : added.changes[StoredTable::CanReceive]) {
        EXPECT_EQ(change.row, 2u);
        if (change.column >= 6 && change.column <= 8) positions.push_back(change.text);
    }
    ASSERT_EQ(positions.size(), 3u);
    const int first = std::stoi(positions[0]);
    EXPECT_EQ(std::stoi(positions[1]), first + 1);
    EXPECT_EQ(std::stoi(positions[2]), first + 2);
    for (int p = first; p < first + 3; ++p) EXPECT_FALSE(before.used(static_cast<std::size_t>(p))) << p;
}

} // namespace
} // namespace tessera::testing
