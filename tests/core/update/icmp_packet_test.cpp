#include "core/update/icmp_packet.h"

#include <gtest/gtest.h>

#include <string>

namespace tessera {
namespace {

// Hex digits, blanks between them for reading.
std::vector<std::uint8_t> fromHex(std::string hex)
{
    std::erase(hex, ' ');
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// An IPv4 header from 127.0.0.1 to 127.0.0.1 carrying ICMP, as a raw socket
// delivers it before the message.
const std::string kIpHeader = "45000024 00004000 40010000 7f000001 7f000001 ";

TEST(IcmpPacket, InternetChecksum)
{
    // The worked example of RFC 1071: the sum is ddf2, its complement 220d.
    EXPECT_EQ(internetChecksum(fromHex("0001f203f4f5f6f7")), 0x220d);
    // An odd byte counts as the high byte of a last word.
    EXPECT_EQ(internetChecksum(fromHex("0001f203f4f5f6f7ab")), 0x770c);
}

TEST(IcmpPacket, EchoRequestBytes)
{
    EXPECT_EQ(icmpEchoRequest(0x1234, 0x0102, 4), fromHex("0800 2003 1234 0102 61626364"));
    const std::vector<std::uint8_t> full = icmpEchoRequest(7, 1, 1024);
    EXPECT_EQ(full.size(), 8u + 1024u);
    EXPECT_EQ(internetChecksum(full), 0);
}

TEST(IcmpPacket, OnlyTheReplyToThisVeryRequestCounts)
{
    // Type 0 code 0, identifier 1234, sequence 0102, data "abcd".
    const std::string reply = "0000 2803 1234 0102 61626364";
    const struct {
        const char* name;
        std::string bytes;
        bool afterIpHeader;
        std::optional<std::size_t> dataSize;
    } cases[] = {
        {"datagram socket", reply, false, 4},
        {"raw socket", kIpHeader + reply, true, 4},
        {"reply without data", "0000 ecc9 1234 0102", false, 0},
        {"another program's identifier", "0000 2802 1235 0102 61626364", false, std::nullopt},
        {"an earlier request's sequence", "0000 2804 1234 0101 61626364", false, std::nullopt},
        {"our own request looped back", "0800 2003 1234 0102 61626364", false, std::nullopt},
        {"destination unreachable", "0301 0000 1234 0102 61626364", false, std::nullopt},
        {"bad checksum", "0000 2804 1234 0102 61626364", false, std::nullopt},
        {"too short", "0000 ecc9 1234 01", false, std::nullopt},
        {"IP header of another protocol", "45000024 00004000 40110000 7f000001 7f000001 " + reply, true, std::nullopt},
        {"IP header cut short", "450000", true, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(echoReplyDataSize(fromHex(c.bytes), c.afterIpHeader, 0x1234, 0x0102), c.dataSize) << c.name;
    }
}

} // namespace
} // namespace tessera
