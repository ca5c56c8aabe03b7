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
        const char* said;
    } cases[] = {
        {0, 0, "No device answered."},
        {2, 0, "Devices that answered: 2"},
        {0, 3, "3 devices behind a BACnet router answered and are not listed: import their EDE file."},
        {1, 3,
         "Devices that answered: 1 3 devices behind a BACnet router answered and are not listed: import their "
         "EDE file."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMessage(searchOutcome(c.listed, c.routed), strings), c.said) << c.listed << " " << c.routed;
    }
}

} // namespace
} // namespace tessera
