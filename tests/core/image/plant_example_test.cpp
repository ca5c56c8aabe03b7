// The shipped example PLANT: BACnet/IP, three read requests and one write
// request on the boiler controller 192.168.10.50, two receive frames carrying
// the write request's set point (positions 100..103) and one transmit frame
// sending what the reads fill (positions 0..4). Every expected byte below is
// worked out from the image layout, not taken from a compiler run.
#include "core/bacnet/stored_request_check.h"
#include "core/can/stored_frame_check.h"
#include "core/image/bank_compiler.h"
#include "core/language/string_table.h"
#include "core/settings/stored_par_gen_check.h"
#include "image_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessera {
namespace {

using testing::hexOf;
using testing::kGeneralBlockInBank1;

const std::filesystem::path kPlant = std::filesystem::path(TESSERA_EXAMPLES) / "PLANT";

// 16 zero bytes, then eight positions 0xFFFF.
const std::string kEmptyFrame = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF";

TEST(PlantExample, PassesTheChecksOfItsWindows)
{
    const StringTable texts;
    const ConfigurationFiles files = ConfigurationFiles::in(kPlant);
    EXPECT_TRUE(storedParGenProblems(files.parGen, texts).empty());
    EXPECT_TRUE(storedRequestProblems(files.bacnetAccess, files.parGen, texts).empty());
    EXPECT_TRUE(storedFrameProblems(files.canReceive, StoredTable::CanReceive, texts).empty());
    EXPECT_TRUE(storedFrameProblems(files.canSend, StoredTable::CanTransmit, texts).empty());
}

TEST(PlantExample, CompilesToTheBytesWorkedOutByHand)
{
    const CompileResult result = compileBanks(ConfigurationFiles::in(kPlant));
    ASSERT_TRUE(result.compiled());
    EXPECT_EQ(result.bankType, 0);
    ASSERT_EQ(result.bank1.size(), kBank1Size);
    ASSERT_EQ(result.bank2.size(), 4u * 48u);

    // Bank 1: receive frames first, then the transmit frame.
    const std::string frames[] = {
        // 0x181, 2.0A; period 0; timeout 2000 = 0x7D0; receive; Dim 2; bytes 1..2 at 100, 101.
        "81 01 00 00 00 00 00 00 D0 07 00 00 00 00 02 00 64 00 65 00 FF FF FF FF FF FF FF FF FF FF FF FF",
        // 0x18FF5001, 2.0B sets bit 31; bytes 1..2 at 102, 103.
        "01 50 FF 98 00 00 00 00 D0 07 00 00 00 00 02 00 66 00 67 00 FF FF FF FF FF FF FF FF FF FF FF FF",
        // 0x201; period 1000 = 0x3E8; flags transmit | on change | on timer = 07; Dim 5; bytes 1..5 at 0..4.
        "01 02 00 00 E8 03 00 00 00 00 00 00 00 07 05 00 00 00 01 00 02 00 03 00 04 00 FF FF FF FF FF FF",
    };
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(hexOf(result.bank1, 32 * k, 32), frames[k]) << "frame " << k;
    for (std::size_t k = 3; k < 1024; ++k) ASSERT_EQ(hexOf(result.bank1, 32 * k, 32), kEmptyFrame) << "frame " << k;

    // The general block: the fields this configuration sets, every other
    // byte zero (the fixed values are part of the expected runs below).
    struct Field {
        std::size_t offset;
        std::string bytes;
    };
    const Field fields[] = {
        {0x000, "90 D0 03 00"},                                     // CAN 250K = 250000
        {0x00C, "80 25 00 00"},                                     // fixed 9600
        {0x018, "01 00 00 00"},                                     // fixed 1
        {0x028, "C0 A8 0A 14 FF FF FF 00 C0 A8 0A 01"},             // 192.168.10.20, mask, gateway on
        {0x034, "10 27 11 27 11 27 00 00 80 25 00 00"},             // fixed 10000, 10001, 10001, 0, 9600
        {0x050, "50 4C 41 4E 54 2D 47 57 00 00 00 00 00 00 00 00"}, // "PLANT-GW"
        {0x060, "04 00 10 01"},                                     // BACnet/IP flags
        {0x070, "03 00 00 00"},                                     // three CAN frames
        {0x0C8, "00 00 06 00"},                                     // 0x60000
        {0x0FC, "00 40 05 00"},                                     // 0x54000
        {0x100, "00 01 01 00 04 00 00 00 0A 00 00 00"},             // MAC 0, Max Master 1, Info 1; N = 4; 10
        {0x12C, "80 25 00 00 00 00 00 00"},                         // MS/TP 9600 (index 3), parity NONE
        {0x138, "C0 BA 00 00 60 7C 00 00"},                         // port 47808, instance 31840
        {0x140, "C0 A8 00 0B FF FF FF 00 FF FF FF FF"},             // fixed addresses
        // Checksum, the sum of every byte above: 355 + 165 + 1 + 1526 + 332 +
        // 586 + 21 + 3 + 6 + 69 + 16 + 165 + 598 + 2156 = 5999 = 0x176F.
        {0x7FC, "6F 17 00 00"},
    };
    std::vector<std::uint8_t> expected(2048, 0);
    for (const Field& field : fields) {
        for (std::size_t i = 0; i * 3 < field.bytes.size(); ++i) {
            expected[field.offset + i] =
                static_cast<std::uint8_t>(std::stoul(field.bytes.substr(i * 3, 2), nullptr, 16));
        }
    }
    for (std::size_t offset = 0; offset < 2048; offset += 16) {
        EXPECT_EQ(hexOf(result.bank1, kGeneralBlockInBank1 + offset, 16), hexOf(expected, offset, 16))
            << "general block offset 0x" << std::hex << offset;
    }

    // Bank 2: the three reads, then the write; device 192.168.10.50 as
    // 0xC0A80A32 little-endian; network bit 02 for BACnet/IP; empty
    // destination cells give network 1, length 1 and address 0.
    const std::string device = "32 0A A8 C0 00 00 00 00 ";
    const std::string destination = "01 00 01 00 00 00 00 00 00 00 00 00 00 00 80 3F";
    const std::string requests[] = {
        // ReadProperty, NByte 2, Present Value 85, Analog Input 0, Max Err 3, position 0, poll 1000, instance 1.
        device + "0C 00 00 02 02 00 00 00 55 00 00 00 03 00 00 00 E8 03 00 00 01 00 00 00 " + destination,
        // Analog Input 2 at position 2.
        device + "0C 00 00 02 02 00 00 00 55 00 00 00 03 00 02 00 E8 03 00 00 02 00 00 00 " + destination,
        // Binary Input (3) 1, NByte 1, position 4, poll 500 = 0x1F4.
        device + "0C 00 00 01 02 00 00 00 55 00 03 00 03 00 04 00 F4 01 00 00 01 00 00 00 " + destination,
        // WriteProperty 0x0F, Real 4, priority 8, NByte 4, flags 02 | on change 10, Analog Value (2) 10,
        // position 100, on timer: poll 60000 = 0xEA60.
        device + "0F 04 08 04 12 00 00 00 55 00 02 00 03 00 64 00 60 EA 00 00 0A 00 00 00 " + destination,
    };
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(hexOf(result.bank2, 48 * k, 48), requests[k]) << "request " << k;
}

} // namespace
} // namespace tessera
