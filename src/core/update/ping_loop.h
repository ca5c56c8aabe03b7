#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/ip_parsers.h"
#include "core/language/message.h"
#include "core/platform/clock.h"
#include "core/platform/icmp_echo.h"

namespace tessera {

// The echo requests of the update window's ping.
inline constexpr std::size_t kPingPayloadSize = 1024;
inline constexpr std::chrono::milliseconds kPingReceiveTimeout{400};
// The ping gives up once more than this has passed since its start.
inline constexpr std::chrono::milliseconds kPingTimeLimit{10000};
// Replies with data that make the device found.
inline constexpr int kPingRepliesWanted = 2;

// How a ping ended.
struct PingOutcome {
    enum class Kind {
        Found,        // a reply with data was the last answer
        NotFound,     // no such reply within the time limit
        BadAddress,   // the host text names no IPv4 address
        Failed,       // the system could not send the request
        NotPermitted, // the system does not let this program ping
    };
    Kind kind = Kind::NotFound;
    // Failed and NotPermitted: the system's reason.
    std::string reason;
};

// What the update window shows for a ping's end: the entry of its result
// label, whether that label is green (found) or red, and a message box for
// the user, if any.
Text pingResultEntry(PingOutcome::Kind kind);
std::optional<Message> pingErrorMessage(const PingOutcome& outcome);

// The update window's ping: echo requests to one address until two replies
// with data have arrived or more than 10 seconds have passed. The state
// (ping_) is not reset between tries: once a reply with data has arrived,
// every later try counts at once, so the loop ends after the next one.
class PingLoop {
public:
    using Finished = std::function<void(const PingOutcome&)>;

    PingLoop(IcmpEcho& echo, const Clock& clock);
    PingLoop(const PingLoop&) = delete;
    PingLoop& operator=(const PingLoop&) = delete;

    // Pings the address the host text names; done is called once at the end,
    // at once for a host that names no address. While a ping runs another is
    // not started and false is returned.
    bool start(std::string_view host, Finished done);
    // Ends a ping under way without calling its done; a late answer of the
    // system is ignored.
    void cancel();

    bool running() const { return done_ != nullptr; }
    // ping_: 0 no reply yet, 1 a reply with data, 2 a reply without data.
    int state() const { return ping_; }
    int tries() const { return tries_; }

private:
    void sendTry();
    void onEcho(const EchoResult& result);
    void finish(const PingOutcome& outcome);

    IcmpEcho& echo_;
    const Clock& clock_;
    // Answers of the system find this through a weak handle, so neither a
    // cancelled ping nor a destroyed loop is reached by a late one.
    std::shared_ptr<PingLoop*> self_;
    Ipv4Address address_{};
    std::chrono::milliseconds started_{0};
    int ping_ = 0;
    int replies_ = 0;
    int tries_ = 0;
    Finished done_;
};

} // namespace tessera
