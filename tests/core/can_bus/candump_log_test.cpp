#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/can_bus/candump_log.h"
#include "core/can_bus/frame_recording.h"
#include "test_folder.h"

namespace tessera {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

CanFrame frame(std::uint32_t id, bool extended, std::vector<std::uint8_t> data, std::int64_t time = 0)
{
    CanFrame f;
    f.identifier = id;
    f.extended = extended;
    f.length = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), f.data.begin());
    f.time = time;
    return f;
}

CanFrame remote(std::uint32_t id, bool extended, std::uint8_t dlc, std::int64_t time = 0)
{
    CanFrame f = frame(id, extended, {}, time);
    f.remote = true;
    f.length = dlc;
    return f;
}

std::vector<CanFrame> framesOf(std::string_view text, CandumpLogRead* read = nullptr)
{
    std::vector<CanFrame> frames;
    CandumpLogRead result = readCandumpText(text, [&](const CanFrame& f) { frames.push_back(f); });
    if (read) *read = std::move(result);
    return frames;
}

TEST(CandumpLog, ReadsEveryFormOfClassicFrameCandumpWrites)
{
    const struct {
        const char* line;
        CanFrame frame;
    } cases[] = {
        {"(1436509052.249713) can0 123#11223344", frame(0x123, false, {0x11, 0x22, 0x33, 0x44}, 1436509052249713)},
        {"(1436509052.249713) can0 12345678#DEADBEEF",
         frame(0x12345678, true, {0xDE, 0xAD, 0xBE, 0xEF}, 1436509052249713)},
        {"(0000000001.000005) can0 00000181#01", frame(0x181, true, {0x01}, 1000005)},
        {"(1.5) can0 7FF#", frame(0x7FF, false, {}, 1500000)},
        {"(1.000000) can0 123#11.22.33", frame(0x123, false, {0x11, 0x22, 0x33}, 1000000)},
        {"(1.000000) can0 1ab#ff0a", frame(0x1AB, false, {0xFF, 0x0A}, 1000000)},
        {"(1.000000) can0 123#R", remote(0x123, false, 0, 1000000)},
        {"(1.000000) can0 1FFFFFFF#R5", remote(0x1FFFFFFF, true, 5, 1000000)},
        // An eight-byte frame with its raw DLC, and candump -x's direction.
        {"(1.000000) can0 123#0102030405060708_F", frame(0x123, false, {1, 2, 3, 4, 5, 6, 7, 8}, 1000000)},
        {"(1.000000) can0 123#01 R", frame(0x123, false, {1}, 1000000)},
        {"(1.000000)\tcan0\t123#01\r", frame(0x123, false, {1}, 1000000)},
        {"(1.123456789) can0 123#01", frame(0x123, false, {1}, 1123456)},
    };
    for (const auto& c : cases) {
        CandumpLogRead read;
        const std::vector<CanFrame> frames = framesOf(c.line, &read);
        EXPECT_THAT(frames, ElementsAre(c.frame)) << c.line;
        EXPECT_EQ(read.refusedLines, 0u) << c.line;
        EXPECT_THAT(read.interfaces, ElementsAre("can0")) << c.line;
    }
}

TEST(CandumpLog, TakesTheGoodLinesAndRefusesTheOthersWithTheirLineNumbers)
{
    std::vector<CanFrame> frames;
    const CandumpLogRead read = readCandumpLog(std::filesystem::path(TESSERA_TEST_DATA) / "malformed_between_good.log",
                                               [&](const CanFrame& f) { frames.push_back(f); });
    ASSERT_FALSE(read.error);
    EXPECT_TRUE(read.readable());
    EXPECT_THAT(frames, ElementsAre(frame(0x181, false, {0x12, 0x34}, 1436509052249713),
                                    frame(0x18FF5001, true, {0xAB, 0xCD}, 1436509052250001),
                                    frame(0x181, false, {0x12, 0x34}, 1436509052370000),
                                    remote(0x7FF, false, 0, 1436509052400000)));
    EXPECT_EQ(read.lines, 18u);
    EXPECT_EQ(read.frames, 4u);
    // No timestamp, a 4-digit and a too large identifier, 9 bytes, an odd
    // digit, no hex, no frame, an extra word, a flag bit past the error
    // flag, a comma, and a CAN FD frame without its flags.
    std::vector<std::uint64_t> lines;
    for (const RefusedLogLine& line : read.refused) lines.push_back(line.line);
    EXPECT_THAT(lines, ElementsAre(3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13));
    EXPECT_EQ(read.refused.front().excerpt, "1436509052.260000 can0 181#1234");
    EXPECT_EQ(read.canFdFrames, 1u);
    EXPECT_EQ(read.firstCanFdLine, 16u);
    EXPECT_EQ(read.errorFrames, 1u);
    EXPECT_THAT(read.interfaces, ElementsAre("can0"));
}

// The reader took any bytes as an interface's name, which the writer wrote as
// can0: a log read and saved again moved its frames to another interface.
TEST(CandumpLog, AnInterfaceNameOfBytesCandumpDoesNotWriteIsRefused)
{
    CandumpLogRead read;
    const std::vector<CanFrame> frames =
        framesOf("(1.000000) \xFF\xFF 181#12\n(2.000000) can\x01 181#12\n(3.000000) can1 181#12\n", &read);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_THAT(read.interfaces, ElementsAre("can1"));
    EXPECT_EQ(read.refusedLines, 2u);
}

TEST(CandumpLog, AnotherToolsLogIsNoCandumpLog)
{
    const CandumpLogRead read = readCandumpLog(std::filesystem::path(TESSERA_TEST_DATA) / "vector_asc.log", {});
    EXPECT_FALSE(read.error);
    EXPECT_TRUE(read.noFrameLine());
    EXPECT_EQ(read.refusedLines, 4u);
    // An empty log is a log without frames, not a refused one.
    EXPECT_TRUE(readCandumpText("\n\n", {}).readable());
}

TEST(CandumpLog, StaysWithinItsBoundsWhateverTheLogHolds)
{
    // A line far longer than any of candump's is refused, kept only as its excerpt.
    std::string text = "(1.000000) can0 123#" + std::string(100000, '1') + "\n(2.000000) can0 123#01\n";
    CandumpLogRead read;
    std::vector<CanFrame> frames = framesOf(text, &read);
    EXPECT_EQ(frames.size(), 1u);
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].line, 1u);
    EXPECT_EQ(read.refused[0].excerpt.size(), 80u);

    // Lines past the listed ones are counted; bytes that are not printable show as "?".
    text.clear();
    for (int i = 0; i < 50; ++i) text += "\x01\xC3\xA9 garbage\n";
    framesOf(text, &read);
    EXPECT_EQ(read.refusedLines, 50u);
    EXPECT_EQ(read.refused.size(), kMaxListedRefusedLines);
    EXPECT_EQ(read.refused[0].excerpt, "??? garbage");

    // Interfaces past 256 are refused, their frames not taken.
    text.clear();
    for (int i = 0; i < 300; ++i) text += "(1.000000) vcan" + std::to_string(i) + " 123#01\n";
    frames = framesOf(text, &read);
    EXPECT_EQ(frames.size(), kMaxLogInterfaces);
    EXPECT_EQ(read.interfaces.size(), kMaxLogInterfaces);
    EXPECT_EQ(read.refusedLines, 300 - kMaxLogInterfaces);
    EXPECT_EQ(frames.back().interface, 255);
}

TEST(CandumpLog, ReadsTheSameInPiecesOfAnySize)
{
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "(1436509052." + std::to_string(100000 + i) + ") can" + std::to_string(i % 3) + " " +
                (i % 4 == 0 ? "18FF5001#0102" : "181#AABBCC") + "\n";
        if (i % 7 == 0) text += "broken line\r\n";
    }
    CandumpLogRead whole;
    const std::vector<CanFrame> expected = framesOf(text, &whole);
    for (std::size_t piece : {1u, 2u, 7u, 64u}) {
        std::vector<CanFrame> frames;
        CandumpReader reader([&](const CanFrame& f) { frames.push_back(f); });
        for (std::size_t at = 0; at < text.size(); at += piece) reader.feed(std::string_view(text).substr(at, piece));
        const CandumpLogRead read = reader.finish();
        EXPECT_EQ(frames, expected) << piece;
        EXPECT_EQ(read.refused, whole.refused) << piece;
        EXPECT_EQ(read.interfaces, whole.interfaces) << piece;
    }
    // The last line needs no line end.
    EXPECT_EQ(framesOf("(1.0) can0 123#01").size(), 1u);
}

TEST(CandumpLog, WritesLinesAsCandumpDoes)
{
    EXPECT_EQ(candumpLine(frame(0x123, false, {0x11, 0x22, 0x33, 0x44}, 1436509052249713), "can0"),
              "(1436509052.249713) can0 123#11223344");
    EXPECT_EQ(candumpLine(frame(0x18FF5001, true, {0x0A}, 1000005), "vcan1"), "(0000000001.000005) vcan1 18FF5001#0A");
    EXPECT_EQ(candumpLine(frame(0x7FF, false, {}, 0), "can0"), "(0000000000.000000) can0 7FF#");
    EXPECT_EQ(candumpLine(remote(0x201, false, 5, 0), "can0"), "(0000000000.000000) can0 201#R5");
    EXPECT_EQ(candumpLine(remote(0x201, true, 0, 0), "can0"), "(0000000000.000000) can0 00000201#R");
    // A name candump could not have written (a Qt interface URL keeps its blanks) is can0.
    EXPECT_EQ(candumpLine(frame(0x1, false, {}, 0), "PCAN USB 1"), "(0000000000.000000) can0 001#");
}

TEST(CandumpLog, ASavedLogReadsBackAsTheFramesRecorded)
{
    FrameRecording recording;
    const std::uint8_t can0 = recording.interfaceIndex("can0");
    const std::uint8_t can1 = recording.interfaceIndex("can1");
    std::vector<CanFrame> frames = {frame(0x181, false, {1, 2}, 1700000000000001),
                                    frame(0x18FF5001, true, {1, 2, 3, 4, 5, 6, 7, 8}, 1700000000000100),
                                    remote(0x201, false, 5, 1700000000999999), frame(0x0, false, {}, 1700000001000000)};
    frames[1].interface = can1;
    for (CanFrame& f : frames) {
        if (f.interface != can1) f.interface = can0;
        recording.add(f);
    }
    const TestFolder folder;
    ASSERT_TRUE(writeCandumpLog(folder.path() / "bus.log", recording));
    std::vector<CanFrame> read;
    const CandumpLogRead log = readCandumpLog(folder.path() / "bus.log", [&](const CanFrame& f) { read.push_back(f); });
    EXPECT_EQ(read, frames);
    EXPECT_THAT(log.interfaces, ElementsAre("can0", "can1"));

    // A folder is no log.
    EXPECT_TRUE(readCandumpLog(folder.path(), {}).error);
    EXPECT_TRUE(readCandumpLog(folder.path() / "missing.log", {}).error);
}

TEST(FrameRecording, KeepsTheNewestFramesAndCountsTheOnesThatMadeRoom)
{
    FrameRecording recording(3);
    for (std::uint32_t id = 1; id <= 5; ++id) recording.add(frame(id, false, {}, id));
    ASSERT_EQ(recording.size(), 3u);
    EXPECT_EQ(recording.dropped(), 2u);
    EXPECT_EQ(recording.at(0).identifier, 3u);
    EXPECT_EQ(recording.at(2).identifier, 5u);
    recording.clear();
    EXPECT_TRUE(recording.empty());
    EXPECT_EQ(recording.dropped(), 0u);
}

} // namespace
} // namespace tessera
