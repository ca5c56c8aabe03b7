#include <gtest/gtest.h>

#include <algorithm>

#include "core/image/can_frames.h"
#include "image_test_support.h"

namespace tessera::testing {
namespace {

constexpr const char* kEmptyRecord = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                     "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";

std::string record(const CompileResult& result, std::size_t k)
{
    return hexOf(result.bank1, 32 * k, 32);
}

std::string frameCount(const CompileResult& result)
{
    return hexOf(result.bank1, 0x8000 + 0x070, 4);
}

const Attributes kReceiveRow = {{"Enable", "Y"},   {"COBID", "291"},           {"CAN_Type", "2.0A (11 bits)"},
                                {"Dim", "2"},      {"TimeOut", "500"},         {"Byte1", "0"},
                                {"Byte2", "1"},    {"Byte3", "None"},          {"Byte4", "None"},
                                {"Byte5", "None"}, {"Byte6", "None"},          {"Byte7", "None"},
                                {"Byte8", "None"}, {"Mnemonic", "Temperature"}};

const Attributes kTransmitRow = {{"Enable", "Y"},
                                 {"COBID", "291"},
                                 {"CAN_Type", "2.0A (11 bits)"},
                                 {"Dim", "2"},
                                 {"OnChange", "Y"},
                                 {"OnTimer", "N"},
                                 {"Time", "100"},
                                 {"Byte1", "0"},
                                 {"Byte2", "1"},
                                 {"Byte3", "None"},
                                 {"Byte4", "None"},
                                 {"Byte5", "None"},
                                 {"Byte6", "None"},
                                 {"Byte7", "None"},
                                 {"Byte8", "None"},
                                 {"Mnemonic", "Set point"}};

CompileResult compileFrames(const std::vector<Attributes>& receive, const std::vector<Attributes>& transmit = {})
{
    TestFolder folder;
    return compileTexts(folder,
                        {.receive = rowsXml("Receive_Frames", receive), .send = rowsXml("Transmit_Frames", transmit)});
}

Attributes with(Attributes row, const Attributes& changes)
{
    for (const auto& [name, value] : changes) {
        auto found = std::find_if(row.begin(), row.end(), [&](const auto& a) { return a.first == name; });
        if (found != row.end())
            found->second = value;
        else
            row.push_back({name, value});
    }
    return row;
}

Attributes without(Attributes row, const std::string& name)
{
    std::erase_if(row, [&](const auto& a) { return a.first == name; });
    return row;
}

TEST(CANFrames, ReceiveAndTransmitRecords)
{
    const CompileResult result = compileFrames({kReceiveRow}, {kTransmitRow});
    EXPECT_EQ(record(result, 0), "23 01 00 00 00 00 00 00 F4 01 00 00 00 00 02 00 "
                                 "00 00 01 00 FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(record(result, 1), "23 01 00 00 64 00 00 00 00 00 00 00 00 03 02 00 "
                                 "00 00 01 00 FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(frameCount(result), "02 00 00 00");
}

TEST(CANFrames, TransmitFlags)
{
    struct Case {
        const char* onChange;
        const char* onTimer;
        const char* flags;
    };
    const Case cases[] = {{"N", "N", "01"}, {"Y", "Y", "07"}, {"N", "Y", "05"}, {"y", " Y", "01"}};
    for (const Case& c : cases) {
        const CompileResult result =
            compileFrames({}, {with(kTransmitRow, {{"OnChange", c.onChange}, {"OnTimer", c.onTimer}})});
        EXPECT_EQ(hexOf(result.bank1, 13, 1), c.flags) << c.onChange << c.onTimer;
    }
    const CompileResult missing = compileFrames({}, {without(without(kTransmitRow, "OnChange"), "OnTimer")});
    EXPECT_EQ(hexOf(missing.bank1, 13, 1), "01");
}

TEST(CANFrames, Identifiers)
{
    struct Case {
        const char* cobId;
        const char* type;
        const char* bytes;
    };
    const Case cases[] = {
        {"419364865", "2.0B (29 bits)", "01 00 FF 98"},
        {"0x18FF0001", " 2.0B (29 bits) ", "01 00 FF 98"}, // the type is trimmed
        {"0x7FF", "2.0b (29 bits)", "FF 07 00 00"},        // but not compared without case
        {"abc", "2.0B (29 bits)", "00 00 00 80"},
        {"-1", "2.0A (11 bits)", "FF FF FF FF"},
        {"0xFFFFFFFF", "", "FF FF FF FF"},
        {"3000000000", "", "00 00 00 00"}, // not a 32-bit signed number
    };
    for (const Case& c : cases) {
        const CompileResult result = compileFrames({with(kReceiveRow, {{"COBID", c.cobId}, {"CAN_Type", c.type}})});
        EXPECT_EQ(hexOf(result.bank1, 0, 4), c.bytes) << c.cobId;
    }
}

TEST(CANFrames, PositionsAreCutAtTheFramesLength)
{
    struct Case {
        const char* dim;
        const char* lengthByte;
        const char* positions;
    };
    const Case cases[] = {
        {"3", "03", "00 00 01 00 FF FF FF FF FF FF FF FF FF FF FF FF"}, // Byte4 "20" beyond the length
        {"", "08", "00 00 01 00 FF FF 14 00 FF FF 9F 05 FF FF 00 00"},  // missing length: 8
        {"0", "00", "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"},
        {"260", "04", "00 00 01 00 FF FF 14 00 FF FF FF FF FF FF FF FF"}, // low 8 bits
    };
    for (const Case& c : cases) {
        const CompileResult result = compileFrames({with(kReceiveRow, {{"Dim", c.dim},
                                                                       {"Byte3", ""},
                                                                       {"Byte4", "20"},
                                                                       {"Byte5", "-1"},
                                                                       {"Byte6", "1439"},
                                                                       {"Byte7", "abc"},
                                                                       {"Byte8", "0x10000"}})});
        EXPECT_EQ(hexOf(result.bank1, 14, 1), c.lengthByte) << c.dim;
        EXPECT_EQ(hexOf(result.bank1, 16, 16), c.positions) << c.dim;
    }
}

TEST(CANFrames, MissingAttributesTakeTheirFallbacks)
{
    const CompileResult result = compileFrames(std::vector<Attributes>{Attributes{}}, {Attributes{}});
    EXPECT_EQ(record(result, 0), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 08 00 "
                                 "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(record(result, 1), "00 00 00 00 00 00 00 00 00 00 00 00 00 01 08 00 "
                                 "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
}

TEST(CANFrames, OnlyEnableYOrMissingCompiles)
{
    std::vector<Attributes> receive;
    for (const char* enable : {"N", "y", " Y", "", "Y"}) receive.push_back(with(kReceiveRow, {{"Enable", enable}}));
    receive.push_back(without(kReceiveRow, "Enable"));
    const CompileResult result = compileFrames(receive, {with(kTransmitRow, {{"Enable", "N"}}), kTransmitRow});
    EXPECT_EQ(result.canFrameCount, 3u);
    EXPECT_EQ(frameCount(result), "03 00 00 00");
    EXPECT_EQ(hexOf(result.bank1, 2 * 32 + 13, 1), "03"); // the transmit frame follows the receive frames
}

TEST(CANFrames, ReceiveFramesFirstThenTransmitThenEmptyRecords)
{
    std::vector<Attributes> receive, transmit;
    for (int i = 0; i < 3; ++i) receive.push_back(with(kReceiveRow, {{"COBID", std::to_string(i + 1)}}));
    for (int i = 0; i < 2; ++i) transmit.push_back(with(kTransmitRow, {{"COBID", std::to_string(i + 10)}}));
    const CompileResult result = compileFrames(receive, transmit);
    const char* const identifiers[] = {"01", "02", "03", "0A", "0B"};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(hexOf(result.bank1, 32 * k, 1), identifiers[k]);
        EXPECT_EQ(hexOf(result.bank1, 32 * k + 13, 1), k < 3 ? "00" : "03");
    }
    for (std::size_t k = 5; k < 1024; ++k) ASSERT_EQ(record(result, k), kEmptyRecord) << k;
}

TEST(CANFrames, CommentsInsideTheRootAreNotFrames)
{
    TestFolder folder;
    const CompileResult result = compileTexts(
        folder, {.receive = "<Receive_Frames><!-- hand note -->" + rowXml(kReceiveRow) + "text</Receive_Frames>"});
    EXPECT_EQ(result.canFrameCount, 1u);
}

TEST(CANFrames, FramesPastTheTableAreLeftOutAndNamed)
{
    std::vector<Attributes> receive(700, kReceiveRow), transmit(400, kTransmitRow);
    transmit.push_back(with(kTransmitRow, {{"COBID", "5"}}));
    const CompileResult result = compileFrames(receive, transmit);
    EXPECT_EQ(result.canFrameCount, 1024u);
    ASSERT_EQ(result.rowsLeftOut.size(), 77u);
    EXPECT_EQ(result.rowsLeftOut.front(), (StoredRowRef{StoredTable::CanTransmit, 325}));
    EXPECT_EQ(result.rowsLeftOut.back(), (StoredRowRef{StoredTable::CanTransmit, 401}));
    EXPECT_EQ(frameCount(result), "00 04 00 00");
    EXPECT_EQ(hexOf(result.bank1, 1023 * 32 + 13, 1), "03");
    // The general block right after the table is intact.
    EXPECT_EQ(hexOf(result.bank1, 0x8000, 4), "48 E8 01 00");
}

} // namespace
} // namespace tessera::testing
