#include "core/bacnet_client/device_discovery.h"

#include "core/language/string_table.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// The search once said "No device answered." after devices behind a router had.
TEST(DeviceDiscovery, DevicesBehindARouterAloneAreNotReportedAsNoAnswer)
{
    const StringTable strings;
    const struct {
        std::size_t listed;
        std::size_t routed;
        std::size_t refused;
        const char* said;
    } cases[] = {
        {0, 0, 0, "No device answered."},
        {2, 0, 0, "Devices that answered: 2"},
        {0, 3, 0, "3 devices behind a BACnet router answered and are not listed: import their EDE file."},
        {1, 3, 0,
         "Devices that answered: 1 3 devices behind a BACnet router answered and are not listed: import their "
         "EDE file."},
        // Nor after a device that answered with datagrams that could not be read.
        {0, 0, 2, "Malformed datagrams were refused; the last: 127.0.0.1:47809: the data ends inside a tag"},
        {1, 0, 1,
         "Devices that answered: 1\nMalformed datagrams were refused; the last: 127.0.0.1:47809: the data ends "
         "inside a tag"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            formatMessage(searchOutcome(c.listed, c.routed, c.refused, "127.0.0.1:47809: the data ends inside a tag"),
                          strings),
            c.said)
            << c.listed << " " << c.routed << " " << c.refused;
    }
}

} // namespace
} // namespace tessera
