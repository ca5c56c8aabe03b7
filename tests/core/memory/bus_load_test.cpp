#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/language/string_table.h"
#include "core/memory/bus_load.h"
#include "image_test_support.h"

namespace tessera::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The worst case of a classic CAN data frame, written out bit by bit: the
// bits stuffing may touch (start of frame, identifier, RTR or SRR/IDE/RTR,
// IDE or r1, r0, DLC, data, CRC: 34 + 8n or 54 + 8n), a stuff bit after
// every four of them past the first, and the 13 bits it never touches (CRC
// delimiter 1, acknowledgement 2, end of frame 7, interframe space 3).
TEST(BusLoad, WorstCaseFrameLengths)
{
    struct Case {
        bool extended;
        std::uint32_t bytes;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {false, 0, 34 + 13 + 8},  // 55
        {false, 1, 42 + 13 + 10}, // 65
        {false, 4, 66 + 13 + 16}, // 95
        {false, 8, 98 + 13 + 24}, // 135
        {true, 0, 54 + 13 + 13},  // 80
        {true, 4, 86 + 13 + 21},  // 120
        {true, 8, 118 + 13 + 29}, // 160
        {false, 9, 135},          // never more than 8 data bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worstCaseFrameBits(c.extended, c.bytes), c.bits) << c.extended << " " << c.bytes;
    }
}

Attributes sent(std::string cobId, std::string type, std::string dim, std::string onChange, std::string onTimer,
                std::string time, std::string byte1 = "None", std::string enable = "Y")
{
    return {{"Enable", enable},     {"COBID", cobId},     {"CAN_Type", type}, {"Dim", dim},
            {"OnChange", onChange}, {"OnTimer", onTimer}, {"Time", time},     {"Byte1", byte1}};
}

Attributes read(std::string device, std::string instance, std::string poll, std::string position,
                std::string enable = "Y")
{
    return {{"Enable", enable},
            {"IP_Address_Slave_ID", device},
            {"Object_Type", "Analog Input"},
            {"Instance", instance},
            {"Property", "Present Value (85)"},
            {"NumByte", "4"},
            {"PollTime", poll},
            {"Position", position},
            {"StartBit", "0"}};
}

Attributes write(std::string device, std::string onChange, std::string onTimer, std::string poll)
{
    return {{"Enable", "Y"},
            {"IP_Address_Slave_ID", device},
            {"Object_Type", "Analog Value"},
            {"Data_Type", "Real"},
            {"Instance", "1"},
            {"Property", "Present Value (85)"},
            {"NumByte", "4"},
            {"OnChange", onChange},
            {"OnTimer", onTimer},
            {"PollTime", poll},
            {"Position", "200"},
            {"StartBit", "0"}};
}

const std::string k11 = "2.0A (11 bits)";
const std::string k29 = "2.0B (29 bits)";

struct Plant {
    std::string canBaud = "5"; // 125K
    std::string type = "0";
    std::vector<Attributes> reads = {}, writes = {}, sends = {};
    std::vector<std::pair<std::string, std::string>> more = {};
};

SystemLoad loadOf(const Plant& plant)
{
    const TestFolder folder;
    Attributes general = {{"BACnet_Master_Type", plant.type}, {"CAN_Baudrate", plant.canBaud}};
    general.insert(general.end(), plant.more.begin(), plant.more.end());
    folder.write("ParGen.xml", elementsXml("Par_Gen", general));
    folder.write("BACnet_Master_Access.xml", accessXml(plant.reads, plant.writes));
    folder.write("CAN_Send_Frames.xml", rowsXml("Transmit_Frames", plant.sends));
    SystemLoadRead got = readSystemLoad(ConfigurationFiles::in(folder.path()));
    EXPECT_FALSE(got.error);
    return got.load;
}

// Each frame counts its worst case at its period: two 8-byte 11-bit frames
// every 10 ms (2 x 135 x 100 = 27000 bit/s) and a 4-byte 29-bit frame every
// 20 ms (120 x 50 = 6000 bit/s) take 33000 of 125000 bit/s, 26.4 %.
TEST(BusLoad, CountsEachTimedFrameAtItsPeriod)
{
    const SystemLoad load =
        loadOf({.sends = {sent("0x181", k11, "8", "N", "Y", "10"), sent("0x182", k11, "8", "N", "Y", "10"),
                          sent("0x1000", k29, "4", "N", "Y", "20")}});
    EXPECT_EQ(load.canBitRate, 125000u);
    EXPECT_EQ(load.timerFrames, 3u);
    EXPECT_NEAR(load.timerLoad, 33000.0 / 125000.0, 1e-9);
    const StringTable strings;
    EXPECT_THAT(systemLoadLines(load, strings),
                ElementsAre("CAN bit rate: 125K", "Frames sent on a timer: 3, taking 26.4 % of the bus"));
    EXPECT_THAT(systemLoadWarnings(load, strings), IsEmpty());
}

// At 250K, 13 frames of 135 bits every 10 ms are 175500 bit/s, 70.2 %.
TEST(BusLoad, WarnsAboveSeventyPerCent)
{
    Plant plant{.canBaud = "6"};
    for (int i = 0; i < 13; ++i) plant.sends.push_back(sent(std::to_string(0x100 + i), k11, "8", "N", "Y", "10"));
    const SystemLoad load = loadOf(plant);
    EXPECT_NEAR(load.timerLoad, 13 * 135 * 100 / 250000.0, 1e-9);
    EXPECT_THAT(systemLoadWarnings(load, StringTable()),
                ElementsAre("The CAN bus load is above the 70 % advised for an industrial bus: 70.2 %"));
    // 12 frames: 162000 bit/s, 64.8 %, no warning.
    plant.sends.pop_back();
    EXPECT_THAT(systemLoadWarnings(loadOf(plant), StringTable()), IsEmpty());
}

// A frame sent on change comes at most as often as the requests that fill its
// bytes are polled; one fed by a request without a Poll Time has no bound
// and is listed apart.
TEST(BusLoad, BoundsFramesSentOnChangeByThePollTimesThatFeedThem)
{
    // A read polled every 2 ms feeds 0x181 at position 10: 500 x 135 = 67500 bit/s at most, 54 %.
    const SystemLoad load =
        loadOf({.reads = {read("192.168.0.20", "1", "2", "10"), read("192.168.0.20", "2", "0", "20")},
                .sends = {sent("0x181", k11, "8", "Y", "N", "0", "10"), sent("0x182", k11, "8", "Y", "N", "0", "20"),
                          sent("0x183", k11, "1", "Y", "Y", "100", "10")}});
    EXPECT_EQ(load.changeFrames, 3u);
    // 0x181 and 0x183 (65 bits) at 500 a second each; 0x182's read has Poll Time 0.
    EXPECT_NEAR(load.changeLoadAtMost, (135 + 65) * 500 / 125000.0, 1e-9);
    EXPECT_THAT(load.unboundedFrames, ElementsAre(StoredRowRef{StoredTable::CanTransmit, 2}));
    const StringTable strings;
    const auto lines = systemLoadLines(load, strings);
    EXPECT_THAT(lines, ::testing::Contains("Frames sent on change: 3, taking at most 80.0 % more"));
    // No warning of what may be reached while a frame without a bound is
    // left: its share is unknown; the row with Poll Time 0 is named.
    EXPECT_THAT(systemLoadWarnings(load, strings), ::testing::Contains(HasSubstr(": Poll Time 0, asked as often")));
}

TEST(BusLoad, NamesRowsThatCanNeverAct)
{
    const SystemLoad load =
        loadOf({.reads = {read("192.168.0.20", "1", "1000", "10"), read("192.168.0.20", "2", "1000", "20", "N")},
                .writes = {write("192.168.0.30", "N", "N", "0"), write("192.168.0.30", "Y", "N", "0")},
                .sends = {sent("0x181", k11, "8", "N", "N", "0"), sent("0x182", k11, "8", "N", "Y", "0"),
                          sent("0x183", k11, "8", "Y", "N", "0", "None", "N")}});
    EXPECT_THAT(load.framesNeverSent, ElementsAre(StoredRowRef{StoredTable::CanTransmit, 1}));
    EXPECT_THAT(load.timerZero, ElementsAre(StoredRowRef{StoredTable::CanTransmit, 2}));
    EXPECT_THAT(load.writesNeverSent, ElementsAre(StoredRowRef{StoredTable::BacnetWrite, 1}));
    EXPECT_THAT(load.rowsDisabled,
                ElementsAre(StoredRowRef{StoredTable::BacnetRead, 2}, StoredRowRef{StoredTable::CanTransmit, 3}));
    const auto warnings = systemLoadWarnings(load, StringTable());
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr(": neither OnChange nor OnTimer, the frame is never sent")));
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr(": neither Change nor Timer, the value is never written")));
    EXPECT_THAT(warnings, ::testing::Contains(HasSubstr(": Enable is off, the converter never gets this row")));
}

// Requests per second per device: a read every 100 ms and one every 250 ms
// are 14 a second; a timed write every 500 ms adds 2; writes on change are counted apart.
TEST(BusLoad, CountsTheRequestsEachDeviceServes)
{
    const SystemLoad load =
        loadOf({.reads = {read("192.168.0.20", "1", "100", "10"), read("192.168.0.20", "2", "250", "20"),
                          read("192.168.0.21", "1", "1000", "30")},
                .writes = {write("192.168.0.20", "N", "Y", "500"), write("192.168.0.20", "Y", "N", "0")}});
    ASSERT_EQ(load.devices.size(), 2u);
    EXPECT_DOUBLE_EQ(load.devices[0].perSecond, 16.0);
    EXPECT_EQ(load.devices[0].onChange, 1u);
    EXPECT_DOUBLE_EQ(load.devices[1].perSecond, 1.0);
    EXPECT_THAT(systemLoadLines(load, StringTable()),
                ::testing::IsSupersetOf({"192.168.0.20: 16.00 requests per second, and writes on change: 1",
                                         "192.168.0.21: 1.00 requests per second"}));
}

// One read of a 4-byte Present Value on MS/TP at 9600 baud, 10 bits an octet,
// a token after each request: the request frame is 8 + 13 + 2 octets (NPDU 2,
// ReadProperty 4 + 5 + 2) = 230 bits plus 40 of turnaround, the answer
// 8 + 19 + 2 octets (NPDU 2, Complex-ACK 3 + 5 + 2, opening tag, Real 5,
// closing tag) = 290 + 40, the token 80 + 40: 720 bits, 75 ms.
TEST(BusLoad, EstimatesOneMstpRoundAgainstTheShortestPoll)
{
    Plant plant{.type = "1",
                .reads = {read("5", "1", "50", "10")},
                .more = {{"BACnet_Master_Ser_Baud", "3"},
                         {"BACnet_Master_Ser_Par", "0"},
                         {"BACnet_Master_Ser_Max_Info_Frames", "1"}}};
    SystemLoad load = loadOf(plant);
    ASSERT_TRUE(load.mstp);
    EXPECT_EQ(load.mstp->baud, 9600u);
    EXPECT_EQ(load.mstp->requests, 1u);
    EXPECT_DOUBLE_EQ(load.mstp->milliseconds, 75.0);
    EXPECT_EQ(load.mstp->shortestPoll, 50u);
    EXPECT_THAT(systemLoadWarnings(load, StringTable()),
                ElementsAre("The MS/TP bus cannot keep the poll times: One round of the requests on MS/TP takes at "
                            "least 75 ms at 9600 baud; the shortest Poll Time is 50 ms"));
    // With parity every octet has 11 bits: (23 + 29 + 8) x 11 + 120 = 780 bits, 81.25 ms.
    plant.more[1].second = "2";
    load = loadOf(plant);
    ASSERT_TRUE(load.mstp);
    EXPECT_DOUBLE_EQ(load.mstp->milliseconds, 81.25);
    // BACnet/IP has no such round.
    plant.type = "0";
    EXPECT_FALSE(loadOf(plant).mstp);
}

} // namespace
} // namespace tessera::testing
