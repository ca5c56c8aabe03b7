#include "core/update/device_address.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(DeviceAddress, ValidIpSplitsARememberedAddressIntoTrimmedOctetTexts)
{
    const struct {
        const char* text;
        std::optional<OctetTexts> octets;
    } cases[] = {
        {"192.168.2.205", OctetTexts{"192", "168", "2", "205"}},
        {"  10 . 0 .0. 7 ", OctetTexts{"10", "0", "0", "7"}},
        {"010.0.0.7", OctetTexts{"010", "0", "0", "7"}}, // kept as written
        {"$FF.0.0.1", OctetTexts{"$FF", "0", "0", "1"}}, // the shared conversion reads hexadecimal
        {"300.1.1.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1..3.4", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"-1.0.0.0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(validIp(c.text), c.octets) << c.text;
}

} // namespace
} // namespace tessera
