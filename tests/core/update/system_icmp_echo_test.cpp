#include "core/update/system_icmp_echo.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using namespace std::chrono_literals;

// The loopback address only: these tests never ping another machine.
const Ipv4Address kLoopback{127, 0, 0, 1};

TEST(SystemIcmpEcho, TheLoopbackAddressAnswersWithData)
{
    const EchoResult result = sendSystemIcmpEcho(kLoopback, 1024, 400ms);
    if (result.kind == EchoResult::Kind::NotPermitted) {
        GTEST_SKIP() << "this machine does not let the tests send ICMP echo requests: " << result.reason;
    }
    EXPECT_EQ(result.kind, EchoResult::Kind::ReplyWithData) << result.reason;

    // Each request takes its own reply: a second one in a row is answered too.
    EXPECT_EQ(sendSystemIcmpEcho(kLoopback, 0, 400ms).kind, EchoResult::Kind::ReplyWithoutData);
}

} // namespace
} // namespace tessera
