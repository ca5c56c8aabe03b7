#include "core/base/ip_parsers.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using Octets = std::array<std::uint8_t, 4>;

TEST(ParseIpPort, Cases)
{
    struct Case {
        const char* text;
        std::optional<IpPort> expected;
    };
    const Case cases[] = {
        {"192.168.2.10:47808", IpPort{{192, 168, 2, 10}, 47808}},
        {" 192 . 168 . 2 . 10 : 47808 ", IpPort{{192, 168, 2, 10}, 47808}},
        {"0.0.0.0:0", IpPort{{0, 0, 0, 0}, 0}},
        {"255.255.255.255:65535", IpPort{{255, 255, 255, 255}, 65535}},
        {"0xC0.168.$1.7:0xBAC0", IpPort{{192, 168, 1, 7}, 47808}},
        {"192.168.2.10", std::nullopt},       // no port
        {"192.168.2.256:80", std::nullopt},   // octet too large
        {"192.168.2.10:65536", std::nullopt}, // port too large
        {"192.168.2.10:-1", std::nullopt},    // negative port
        {"-1.168.2.10:80", std::nullopt},     // negative octet
        {"192.168.2.10:", std::nullopt},      // empty port
        {"192.168.2:80", std::nullopt},       // three octets
        {"1.2.3.4.5:80", std::nullopt},       // five octets
        {"192.168..10:80", std::nullopt},     // empty octet
        {"a.b.c.d:80", std::nullopt},
        {"192.168.2.10:80x", std::nullopt},
        {"", std::nullopt},
        {"47808", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseIpPort(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseIp, Cases)
{
    struct Case {
        const char* text;
        bool valid;
        Octets bytes;
    };
    const Case cases[] = {
        {"192.168.2.205", true, {192, 168, 2, 205}},
        {" 10.0.0.5", true, {10, 0, 0, 5}},     // a leading blank is skipped
        {"192.168.2", false, {192, 168, 0, 2}}, // third part empty, the rest is the fourth
        {"1.2.3.4.5", false, {1, 2, 3, 0}},
        {"1 .2.3.4", false, {0, 2, 3, 4}}, // a trailing blank in a part
        {"1.2.3.4 ", false, {1, 2, 3, 0}},
        {"300.2.3.4", false, {0, 2, 3, 4}}, // later parts are still read
        {"1..3.4", false, {1, 0, 3, 4}},
        {"0x0A.0.0.1", true, {10, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Octets bytes{9, 9, 9, 9};
        EXPECT_EQ(parseIp(c.text, bytes), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(bytes, c.bytes) << '"' << c.text << '"';
    }

    Octets untouched{9, 9, 9, 9};
    EXPECT_FALSE(parseIp("", untouched));
    EXPECT_EQ(untouched, (Octets{9, 9, 9, 9}));
}

} // namespace
TEST(HostAddress, FourDecimalNumbersAndNothingElse)
{
    const struct {
        const char* host;
        std::optional<Ipv4Address> address;
    } cases[] = {
        {"127.0.0.1", Ipv4Address{127, 0, 0, 1}},
        {"192.168.2.205", Ipv4Address{192, 168, 2, 205}},
        {"010.0.0.255", Ipv4Address{10, 0, 0, 255}}, // decimal, not octal
        {"256.0.0.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1.2..4", std::nullopt},
        {" 1.2.3.4", std::nullopt},
        {"1.2.3.0x4", std::nullopt},
        {"0001.2.3.4", std::nullopt},
        {"localhost", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(hostAddress(c.host), c.address) << c.host;
}

} // namespace tessera
