#include "core/dbc/dbc_signal_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

struct LayoutCase {
    const char* shows;
    std::uint32_t startBit;
    std::uint32_t length;
    DbcByteOrder order;
    std::uint32_t dlc;
    std::vector<std::uint32_t> bytes;
    std::uint32_t lsbByte;
    std::uint32_t lsbBit;
    bool withinFrame;
};

// Motorola start bits are the most significant bit in Vector's numbering:
// 7|16@0 is bytes 0 and 1 with its least significant bit at bit 0 of byte 1.
TEST(DbcSignalLayout, PlacesIntelAndMotorolaSignalsInTheirDataBytes)
{
    using O = DbcByteOrder;
    const LayoutCase cases[] = {
        {"an Intel byte", 8, 8, O::Intel, 8, {1}, 1, 0, true},
        {"an Intel word across bytes 0 to 2", 4, 16, O::Intel, 8, {0, 1, 2}, 0, 4, true},
        {"one Intel bit", 35, 1, O::Intel, 8, {4}, 4, 3, true},
        {"a Motorola word from bit 7", 7, 16, O::Motorola, 8, {0, 1}, 1, 0, true},
        {"a Motorola word from bit 23", 23, 16, O::Motorola, 8, {2, 3}, 3, 0, true},
        {"a Motorola 12 bits from bit 3", 3, 12, O::Motorola, 8, {0, 1}, 1, 0, true},
        {"a Motorola nibble within a byte", 12, 4, O::Motorola, 8, {1}, 1, 1, true},
        {"Motorola 7 bits from bit 15", 15, 7, O::Motorola, 2, {1}, 1, 1, true},
        {"one Motorola bit", 0, 1, O::Motorola, 1, {0}, 0, 0, true},
        {"an Intel byte beyond a DLC of 2", 12, 8, O::Intel, 2, {1, 2}, 1, 4, false},
        {"a Motorola word running past the last byte", 63, 16, O::Motorola, 8, {7, 8}, 8, 0, false},
        {"the last byte of a CAN FD frame", 504, 8, O::Intel, 64, {63}, 63, 0, true},
        {"bits beyond every frame", 508, 16, O::Intel, 64, {63}, 63, 4, false},
    };
    for (const LayoutCase& c : cases) {
        DbcSignal signal;
        signal.startBit = c.startBit;
        signal.length = c.length;
        signal.byteOrder = c.order;
        const DbcSignalLayout layout = dbcSignalLayout(signal, c.dlc);
        EXPECT_EQ(layout.bytes, c.bytes) << c.shows;
        EXPECT_EQ(layout.lsbByte, c.lsbByte) << c.shows;
        EXPECT_EQ(layout.lsbBit, c.lsbBit) << c.shows;
        EXPECT_EQ(layout.withinFrame, c.withinFrame) << c.shows;
    }
}

TEST(DbcSignalLayout, AMessagesSignalBytesJoinEverySignalWithinItsDlc)
{
    DbcMessage message;
    message.dlc = 6;
    DbcSignal mux;
    mux.length = 8;
    DbcSignal page;
    page.startBit = 39;
    page.length = 16;
    page.byteOrder = DbcByteOrder::Motorola;
    DbcSignal beyond;
    beyond.startBit = 44;
    beyond.length = 8;
    message.signalList = {mux, page, beyond};
    EXPECT_EQ(dbcMessageSignalBytes(message), (std::vector<std::uint32_t>{0, 4, 5}));
}

} // namespace
} // namespace tessera
