#include <gtest/gtest.h>

#include "core/can_bus/bus_statistics.h"

namespace tessera {
namespace {

CanFrame at(std::uint32_t id, std::int64_t milliseconds, std::uint8_t length = 2, bool remote = false)
{
    CanFrame frame;
    frame.identifier = id;
    frame.length = length;
    frame.remote = remote;
    frame.data[0] = static_cast<std::uint8_t>(milliseconds);
    frame.time = milliseconds * 1000;
    return frame;
}

TEST(BusStatistics, CountsMeasuresThePeriodAndKeepsTheLastDataOfEachIdentifier)
{
    BusStatistics statistics;
    for (int i = 0; i < 5; ++i) statistics.add(at(0x181, 1000 + 100 * i));
    statistics.add(at(0x201, 1050, 5));
    // A remote request of an identifier is a line of its own, as is the 29-bit one.
    statistics.add(at(0x181, 1060, 2, true));
    CanFrame extended = at(0x181, 1070);
    extended.extended = true;
    statistics.add(extended);

    ASSERT_EQ(statistics.identifiers().size(), 4u);
    EXPECT_EQ(statistics.frames(), 8u);
    const IdentifierSeen& line = statistics.identifiers()[0];
    EXPECT_EQ(line.count, 5u);
    EXPECT_DOUBLE_EQ(*line.periodMilliseconds(), 100.0);
    EXPECT_EQ(line.last.data[0], static_cast<std::uint8_t>(1400));
    EXPECT_FALSE(line.lengthVaries);
    EXPECT_FALSE(statistics.identifiers()[1].periodMilliseconds());
    EXPECT_EQ(statistics.find({0x181, false, true})->count, 1u);
    EXPECT_EQ(statistics.find({0x181, true, false})->count, 1u);
    EXPECT_EQ(statistics.find({0x182, false, false}), nullptr);

    statistics.add(at(0x201, 1150, 3));
    EXPECT_TRUE(statistics.find({0x201, false, false})->lengthVaries);
    EXPECT_EQ(statistics.find({0x201, false, false})->last.length, 3);

    const std::uint64_t before = statistics.generation();
    statistics.clear();
    EXPECT_NE(statistics.generation(), before);
    EXPECT_TRUE(statistics.identifiers().empty());
    EXPECT_EQ(statistics.frames(), 0u);
}

TEST(BusStatistics, IdentifiersPastTheListedOnesAreCountedOnly)
{
    BusStatistics statistics;
    for (std::uint32_t id = 0; id < kMaxIdentifiersSeen + 10; ++id) {
        CanFrame frame = at(id, 0);
        frame.extended = true;
        statistics.add(frame);
    }
    CanFrame again = at(5, 10);
    again.extended = true;
    statistics.add(again);
    EXPECT_EQ(statistics.identifiers().size(), kMaxIdentifiersSeen);
    EXPECT_EQ(statistics.framesNotListed(), 10u);
    EXPECT_EQ(statistics.frames(), kMaxIdentifiersSeen + 11);
    EXPECT_EQ(statistics.find({5, true, false})->count, 2u);
}

} // namespace
} // namespace tessera
