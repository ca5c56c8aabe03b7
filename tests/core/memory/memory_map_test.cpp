#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/image/le_bytes.h"
#include "core/language/string_table.h"
#include "core/memory/memory_map.h"
#include "core/memory/memory_map_text.h"
#include "image_test_support.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

Attributes readRow(std::string position, std::string numBytes, std::string startBit = "0", std::string enable = "Y")
{
    return {{"Enable", enable},
            {"IP_Address_Slave_ID", "192.168.0.20"},
            {"Object_Type", "Analog Input"},
            {"Instance", "3"},
            {"NumByte", numBytes},
            {"Position", position},
            {"StartBit", startBit}};
}

Attributes writeRow(std::string position, std::string numBytes, std::string startBit = "0")
{
    return {{"Enable", "Y"},
            {"IP_Address_Slave_ID", " 192.168.0.30 "},
            {"Object_Type", "Analog Value"},
            {"Instance", "7"},
            {"NumByte", numBytes},
            {"Position", position},
            {"StartBit", startBit}};
}

// A frame of Dim data bytes at the given positions (Byte1 first).
Attributes frame(std::string cobId, std::string dim, std::vector<std::string> positions, std::string enable = "Y")
{
    Attributes row = {{"Enable", enable}, {"COBID", cobId}, {"CAN_Type", "2.0A (11 bits)"}, {"Dim", dim}};
    for (std::size_t n = 0; n < positions.size(); ++n) row.push_back({"Byte" + std::to_string(n + 1), positions[n]});
    return row;
}

struct Tables {
    std::vector<Attributes> read = {}, write = {}, receive = {}, transmit = {};
};

MemoryMap mapOf(const Tables& tables)
{
    const TestFolder folder;
    folder.write("BACnet_Master_Access.xml", accessXml(tables.read, tables.write));
    folder.write("CAN_Receive_Frames.xml", rowsXml("Receive_Frames", tables.receive));
    folder.write("CAN_Send_Frames.xml", rowsXml("Transmit_Frames", tables.transmit));
    MemoryMapRead read = readMemoryMap(ConfigurationFiles::in(folder.path()));
    EXPECT_FALSE(read.error);
    return std::move(read.map);
}

template <typename Item, typename Line>
std::vector<std::string> lines(const MemoryMap& map, const std::vector<Item>& items, Line line)
{
    const StringTable strings;
    std::vector<std::string> texts;
    for (const Item& item : items) texts.push_back(line(map, item, strings));
    return texts;
}

std::vector<std::string> overlaps(const MemoryMap& map)
{
    return lines(map, map.overlaps, overlapLine);
}

std::vector<std::string> routes(const MemoryMap& map)
{
    return lines(map, map.routes, routeLine);
}

std::vector<std::string> unfed(const MemoryMap& map)
{
    return lines(map, map.unfed, stretchLine);
}

TEST(MemoryMap, AReadRowAndAReceiveByteWritingTheSamePositionOverlap)
{
    const MemoryMap map = mapOf({.read = {readRow("10", "4")}, .receive = {frame("0x181", "3", {"None", "20", "12"})}});
    EXPECT_THAT(overlaps(map),
                ElementsAre("12: read row 1: 192.168.0.20 Analog Input 3, byte 3; receive row 1: CAN 0x181 byte 3"));
    ASSERT_EQ(map.overlaps.size(), 1u);
    EXPECT_EQ(map.uses[map.overlaps[0].uses[1]].user, (MemoryUser{StoredTable::CanReceive, 1, 3}));
    EXPECT_EQ(map.freeBytes, 1440u - 5u);
    EXPECT_THAT(map.beyond, IsEmpty());
}

TEST(MemoryMap, WritersCollideUnlessTheyAreSingleValuesAtDifferentBits)
{
    const struct {
        const char* what;
        Tables tables;
        std::vector<std::string> overlaps;
    } cases[] = {
        {"two read rows sharing bytes",
         {.read = {readRow("10", "4"), readRow("12", "4")}},
         {"12..13: read row 1: 192.168.0.20 Analog Input 3, bytes 3..4; "
          "read row 2: 192.168.0.20 Analog Input 3, bytes 1..2"}},
        {"two receive bytes",
         {.receive = {frame("0x1", "1", {"5"}), frame("0x2", "2", {"6", "5"})}},
         {"5: receive row 1: CAN 0x1 byte 1; receive row 2: CAN 0x2 byte 2"}},
        {"single values at different start bits", {.read = {readRow("7", "1", "0"), readRow("7", "0", "3")}}, {}},
        {"single values at the same start bit",
         {.read = {readRow("7", "1", "3"), readRow("7", "1", "5"), readRow("7", "1", "3")}},
         {"7: read row 1: 192.168.0.20 Analog Input 3, bit 3; read row 3: 192.168.0.20 Analog Input 3, bit 3"}},
        {"a single value inside a longer one",
         {.read = {readRow("6", "2"), readRow("7", "1", "4")}},
         {"7: read row 1: 192.168.0.20 Analog Input 3, byte 2; read row 2: 192.168.0.20 Analog Input 3, bit 4"}},
        {"a single value under a receive byte",
         {.read = {readRow("7", "1", "4")}, .receive = {frame("0x3", "1", {"7"})}},
         {"7: read row 1: 192.168.0.20 Analog Input 3, bit 4; receive row 1: CAN 0x3 byte 1"}},
        {"readers share positions freely",
         {.write = {writeRow("30", "4")}, .transmit = {frame("0x201", "2", {"31", "31"}), frame("0x202", "1", {"31"})}},
         {}},
    };
    for (const auto& c : cases) EXPECT_EQ(overlaps(mapOf(c.tables)), c.overlaps) << c.what;
}

TEST(MemoryMap, TakesTheRowsAndBytesTheCompilerTakes)
{
    // Read row 1 is disabled ("n" counts), frame row 1 too ("y" does not
    // enable, only "Y" or no Enable); row numbers still count them.
    const MemoryMap map = mapOf(
        {.read = {readRow("0", "2", "0", " n "), readRow("4", "1")},
         .receive = {
             frame("0x10", "1", {"50"}, "y"),
             {{"COBID", "0x11"}, {"Dim", "2"}, {"Byte1", "None"}, {"Byte2", " 60"}, {"Byte3", "61"}, {"Byte4", "x"}}}});
    std::vector<std::string> used;
    const StringTable strings;
    for (std::uint32_t i = 0; i < map.uses.size(); ++i) used.push_back(usedLine(map, i, strings));
    EXPECT_THAT(used, ElementsAre("4: read row 2: 192.168.0.20 Analog Input 3", "60: receive row 2: CAN 0x11 byte 2"));
}

TEST(MemoryMap, UsesMatchTheCompiledRecordsOfAFullConfiguration)
{
    const TestFolder folder;
    writeFullConfiguration(folder.path(), 64);
    const CompileResult compiled = compileBanks(ConfigurationFiles::in(folder.path()));
    const MemoryMapRead read = readMemoryMap(ConfigurationFiles::in(folder.path()));
    ASSERT_FALSE(read.error);

    // Every request's Position and NByte, every mapped frame byte, in the images' own bytes.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> fromImages, fromMap;
    for (std::size_t k = 0; k < compiled.bacnetRequestCount; ++k) {
        const std::span<const std::uint8_t> record(compiled.bank2.data() + 48 * k, 48);
        const std::uint32_t position = getU16(record, 22);
        fromImages.push_back({position, position + std::max<std::uint32_t>(record[11], 1) - 1});
    }
    for (std::size_t k = 0; k < compiled.canFrameCount; ++k) {
        for (std::size_t n = 0; n < 8; ++n) {
            const std::uint16_t position = getU16(std::span<const std::uint8_t>(compiled.bank1), 32 * k + 16 + 2 * n);
            if (position != 0xFFFF) fromImages.push_back({position, position});
        }
    }
    for (const MemoryUse& use : read.map.uses) fromMap.push_back({use.first, use.last});
    EXPECT_EQ(fromMap, fromImages);
}

TEST(MemoryMap, ReportsUsersPastTheLastPosition)
{
    const MemoryMap map = mapOf(
        {.read = {readRow("1438", "4"), readRow("65535", "1")}, .transmit = {frame("0x7", "2", {"1439", "1440"})}});
    const StringTable strings;
    std::vector<std::string> beyond;
    for (const MemoryStretch& stretch : map.beyond) beyond.push_back(stretchLine(map, stretch, strings));
    EXPECT_THAT(beyond, ElementsAre("1440..1441: read row 1: 192.168.0.20 Analog Input 3, bytes 3..4",
                                    "65535: read row 2: 192.168.0.20 Analog Input 3, bit 0",
                                    "1440: transmit row 1: CAN 0x7 byte 2"));
    EXPECT_EQ(map.freeBytes, 1438u);
    // Only the positions inside the memory count as read but not written.
    EXPECT_THAT(unfed(map), IsEmpty());
}

TEST(MemoryMap, RoutesGoFromEveryWriterToTheReadersOfItsPositions)
{
    const MemoryMap map = mapOf({.read = {readRow("100", "2"), readRow("120", "1", "2")},
                                 .write = {writeRow("200", "2"), writeRow("120", "1", "5")},
                                 .receive = {frame("0x181", "2", {"200", "None"})},
                                 .transmit = {frame("0x201", "3", {"101", "300", "120"})}});
    EXPECT_THAT(routes(map), ElementsAre("101: transmit row 1: CAN 0x201 byte 1 <- read row 1: 192.168.0.20 Analog "
                                         "Input 3, byte 2",
                                         "120: transmit row 1: CAN 0x201 byte 3 <- read row 2: 192.168.0.20 Analog "
                                         "Input 3, bit 2",
                                         "200: write row 1: 192.168.0.30 Analog Value 7, byte 1 <- receive row 1: CAN "
                                         "0x181 byte 1"));
    // Byte 1 of the write row, the transmit byte at 300, and the single value
    // at bit 5 that the read row's bit 2 does not feed.
    EXPECT_THAT(unfed(map), ElementsAre("120: write row 2: 192.168.0.30 Analog Value 7, bit 5",
                                        "201: write row 1: 192.168.0.30 Analog Value 7, byte 2",
                                        "300: transmit row 1: CAN 0x201 byte 2"));
    EXPECT_THAT(overlaps(map), IsEmpty());
    EXPECT_EQ(map.routesLeftOut, 0u);
}

TEST(MemoryMap, APositionLooksLikeItsWorstFinding)
{
    // 12: an overlap that is also read; 20: a single value at bit 5 the bit-2
    // writer does not feed; 30: a receive byte passed on; 40: read only.
    const MemoryMap map = mapOf({.read = {readRow("10", "4"), readRow("20", "1", "2")},
                                 .write = {writeRow("20", "1", "5")},
                                 .receive = {frame("0x181", "2", {"12", "30"})},
                                 .transmit = {frame("0x201", "3", {"12", "30", "40"})}});
    const std::vector<PositionLook> looks = positionLooks(map);
    const struct {
        std::size_t position;
        PositionUse use;
        bool read;
    } cases[] = {
        {9, PositionUse::Free, false},    {10, PositionUse::WrittenByBacnet, false}, {12, PositionUse::Overlap, true},
        {20, PositionUse::Unfed, true},   {30, PositionUse::WrittenByCan, true},     {40, PositionUse::Unfed, true},
        {1439, PositionUse::Free, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(looks[c.position].use, c.use) << c.position;
        EXPECT_EQ(looks[c.position].read, c.read) << c.position;
    }
}

TEST(MemoryMap, NewOverlapsAreThoseWithMoreCollidingWritersThanBefore)
{
    const Tables before = {.read = {readRow("10", "4")}, .receive = {frame("0x1", "1", {"12"})}};
    Tables after = before;
    // The same overlap under a new row number is not new; a third writer at 12 and a new overlap at 40 are.
    after.read.insert(after.read.begin(), readRow("500", "1"));
    after.receive.push_back(frame("0x2", "1", {"12"}));
    after.receive.push_back(frame("0x3", "2", {"40", "41"}));
    after.read.push_back(readRow("41", "2"));
    const MemoryMap mapBefore = mapOf(before);
    const MemoryMap mapAfter = mapOf(after);
    const std::vector<MemoryOverlap> added = newOverlaps(mapBefore, mapAfter);
    const StringTable strings;
    // Three writers at 12: the heading counts none of them.
    EXPECT_EQ(newOverlapsWarning(mapAfter, added, strings, 1),
              "Saved. Warning: these positions of the exchange memory are now written by more than one value:\n"
              "12: read row 2: 192.168.0.20 Analog Input 3, byte 3; receive row 1: CAN 0x1 byte 1; receive row 2: "
              "CAN 0x2 byte 1\n"
              "1 more overlap is listed in the Memory Map window.");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(overlapLine(mapAfter, added[1], strings),
              "41: read row 3: 192.168.0.20 Analog Input 3, byte 1; receive row 3: CAN 0x3 byte 2");
    EXPECT_THAT(newOverlaps(mapAfter, mapAfter), IsEmpty());
}

TEST(MemoryMap, AFileThatIsNotWellFormedIsReportedWithAnEmptyMap)
{
    const TestFolder folder;
    folder.write("CAN_Send_Frames.xml", "<Transmit_Frames><row");
    const MemoryMapRead read = readMemoryMap(ConfigurationFiles::in(folder.path()));
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->file, folder.path() / "CAN_Send_Frames.xml");
    EXPECT_THAT(read.map.uses, IsEmpty());
    EXPECT_EQ(read.map.freeBytes, 1440u);
}

} // namespace
} // namespace tessera::testing
