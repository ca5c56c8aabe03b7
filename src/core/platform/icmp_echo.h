#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tessera {

// The answer to one ICMP echo request.
struct EchoResult {
    enum class Kind {
        ReplyWithData,    // the reply to this request, carrying data
        ReplyWithoutData, // the reply to this request, without data
        NoReply,          // nothing within the time-out
        NotPermitted,     // the system does not let this program send ICMP
        Error,            // any other failure
    };
    Kind kind = Kind::NoReply;
    // NotPermitted and Error: the system's reason.
    std::string reason;
};

// ICMP echo (ping) to an IPv4 address, behind a seam: each system has its own
// way to send it, and tests answer by hand.
class IcmpEcho {
public:
    using ResultHandler = std::function<void(const EchoResult&)>;

    virtual ~IcmpEcho() = default;
    // Sends one echo request with payloadSize bytes of payload; done is called
    // once, on the caller's thread from its event loop, at the latest after timeout.
    virtual void echo(const std::array<std::uint8_t, 4>& address, std::size_t payloadSize,
                      std::chrono::milliseconds timeout, ResultHandler done) = 0;
};

} // namespace tessera
