#include "core/update/ping_loop.h"

#include <gtest/gtest.h>

#include "core/language/string_table.h"
#include "recording_platform.h"

namespace tessera {
namespace {

using namespace std::chrono_literals;
using Kind = PingOutcome::Kind;

const EchoResult kReply{EchoResult::Kind::ReplyWithData, {}};
const EchoResult kEmptyReply{EchoResult::Kind::ReplyWithoutData, {}};
const EchoResult kSilence{EchoResult::Kind::NoReply, {}};

// A ping loop over a recording echo and a clock the test moves.
struct Ping {
    RecordingIcmpEcho echo;
    ManualClock clock;
    PingLoop loop{echo, clock};
    std::vector<PingOutcome> outcomes;

    bool start(std::string_view host = "127.0.0.1")
    {
        return loop.start(host, [this](const PingOutcome& outcome) { outcomes.push_back(outcome); });
    }
    // The system answers the pending request after the given time.
    void answer(const EchoResult& result, std::chrono::milliseconds after)
    {
        clock.advance(after);
        echo.answer(result);
    }
    bool ended() const { return outcomes.size() == 1; }
};

TEST(PingLoop, ADeviceThatAnswersIsFoundAfterTheSecondRequest)
{
    Ping ping;
    ASSERT_TRUE(ping.start());
    ping.answer(kReply, 1ms);
    EXPECT_FALSE(ping.ended());
    ping.answer(kReply, 1ms);
    ASSERT_TRUE(ping.ended());
    EXPECT_EQ(ping.outcomes[0].kind, Kind::Found);
    ASSERT_EQ(ping.echo.requests.size(), 2u);
    const RecordingIcmpEcho::Request& request = ping.echo.requests[0];
    EXPECT_EQ(request.address, (Ipv4Address{127, 0, 0, 1}));
    EXPECT_EQ(request.payloadSize, 1024u);
    EXPECT_EQ(request.timeout, 400ms);
    EXPECT_FALSE(ping.loop.running());
}

TEST(PingLoop, ASilentAddressIsNotFoundOnceMoreThanTenSecondsHavePassed)
{
    Ping ping;
    ping.start();
    // Each try waits its 400 ms: after 25 tries exactly 10 s have passed,
    // which is not more than the limit.
    for (int i = 0; i < 25; ++i) ping.answer(kSilence, 400ms);
    EXPECT_FALSE(ping.ended());
    ping.answer(kSilence, 400ms);
    ASSERT_TRUE(ping.ended());
    EXPECT_EQ(ping.outcomes[0].kind, Kind::NotFound);
    EXPECT_EQ(ping.loop.tries(), 26);
    EXPECT_TRUE(ping.echo.pending.empty());
}

TEST(PingLoop, OnceADataReplyCameEveryLaterTryCounts)
{
    // ping_ is not reset between tries: a silent second try still counts.
    Ping ping;
    ping.start();
    ping.answer(kReply, 5ms);
    ping.answer(kSilence, 400ms);
    ASSERT_TRUE(ping.ended());
    EXPECT_EQ(ping.outcomes[0].kind, Kind::Found);

    // Replies without data never find the device, and the last one decides.
    Ping empty;
    empty.start();
    empty.answer(kReply, 5ms);
    EXPECT_EQ(empty.loop.state(), 1);
    for (int i = 0; i < 30 && !empty.ended(); ++i) empty.answer(kEmptyReply, 400ms);
    EXPECT_EQ(empty.loop.state(), 2);
    ASSERT_TRUE(empty.ended());
    EXPECT_EQ(empty.outcomes[0].kind, Kind::NotFound);
}

TEST(PingLoop, AddressesAndSystemFailuresEndThePingWithTheirReason)
{
    Ping badHost;
    ASSERT_TRUE(badHost.start("300.1.1.1"));
    ASSERT_TRUE(badHost.ended());
    EXPECT_EQ(badHost.outcomes[0].kind, Kind::BadAddress);
    EXPECT_TRUE(badHost.echo.requests.empty());

    const struct {
        EchoResult result;
        Kind kind;
    } failures[] = {
        {{EchoResult::Kind::NotPermitted, "Operation not permitted"}, Kind::NotPermitted},
        {{EchoResult::Kind::Error, "Network is unreachable"}, Kind::Failed},
    };
    for (const auto& f : failures) {
        Ping ping;
        ping.start();
        ping.answer(kReply, 1ms);
        ping.answer(f.result, 1ms);
        ASSERT_TRUE(ping.ended());
        EXPECT_EQ(ping.outcomes[0].kind, f.kind);
        EXPECT_EQ(ping.outcomes[0].reason, f.result.reason);
        EXPECT_EQ(ping.echo.requests.size(), 2u);
    }
}

TEST(PingLoop, WhatTheWindowShowsForEachEnd)
{
    const StringTable english;
    const struct {
        Kind kind;
        const char* label;
    } cases[] = {
        {Kind::Found, "Device Found!"},
        {Kind::NotFound, "Device Not Found!"},
        {Kind::BadAddress, "Error!!! Check the Ip Address"},
        {Kind::Failed, "Error!!! Check the Ip Address"},
        {Kind::NotPermitted, "Ping not permitted!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(english.text(pingResultEntry(c.kind)), c.label);
        EXPECT_EQ(pingErrorMessage({c.kind, "why"}).has_value(), c.kind == Kind::NotPermitted);
    }
    EXPECT_EQ(formatMessage(*pingErrorMessage({Kind::NotPermitted, "Operation not permitted"}), english),
              "Error! This computer does not let the configurator send a ping: Operation not permitted");
}

TEST(PingLoop, OnePingAtATimeAndACancelledOneStaysSilent)
{
    Ping ping;
    ASSERT_TRUE(ping.start());
    EXPECT_FALSE(ping.start());
    EXPECT_EQ(ping.echo.requests.size(), 1u);

    ping.loop.cancel();
    EXPECT_FALSE(ping.loop.running());
    ping.answer(kReply, 1ms); // the late answer of the cancelled ping
    EXPECT_TRUE(ping.outcomes.empty());
    EXPECT_EQ(ping.echo.requests.size(), 1u);

    ASSERT_TRUE(ping.start());
    ping.answer(kReply, 1ms);
    ping.answer(kReply, 1ms);
    ASSERT_TRUE(ping.ended());

    // A loop that is gone is not reached by an answer either.
    RecordingIcmpEcho echo;
    ManualClock clock;
    bool called = false;
    {
        PingLoop loop(echo, clock);
        loop.start("127.0.0.1", [&](const PingOutcome&) { called = true; });
    }
    echo.answer(kReply);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace tessera
