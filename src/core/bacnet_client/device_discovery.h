#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/bacnet_client/udp_port.h"
#include "core/language/message.h"

namespace tessera {

// A device that answered Who-Is with I-Am.
struct DiscoveredDevice {
    std::uint32_t instance = 0;
    UdpEndpoint endpoint;
    std::uint32_t maxApdu = 0;
    std::uint32_t segmentation = 0;
    std::uint32_t vendorId = 0;

    bool operator==(const DiscoveredDevice&) const = default;
};

// A search lists at most this many devices, whatever answers.
inline constexpr std::size_t kMaxDevices = 10000;

// Where a Who-Is goes: one device's address, or a broadcast address.
struct WhoIsTarget {
    UdpEndpoint endpoint;
    bool broadcast = false;
};

// The search for devices: Who-Is to every target, then every I-Am that
// arrives until the time is up, each device once. It ends early when every
// unicast target has answered and no broadcast was sent. The owner of the
// socket hands over what it receives and the time.
class DeviceDiscovery {
public:
    explicit DeviceDiscovery(UdpPort& port) : port_(port) {}

    // Sends the Who-Is; false when no target could be sent to (the reason
    // is the system's). Targets that failed while others went out are
    // counted in sendFailures.
    bool start(std::span<const WhoIsTarget> targets, std::chrono::milliseconds now, std::chrono::milliseconds timeout,
               std::string& reason);
    void receive(const UdpEndpoint& from, std::span<const std::uint8_t> datagram);
    bool finished(std::chrono::milliseconds now) const;
    std::chrono::milliseconds deadline() const { return deadline_; }

    // The devices found, by instance and then address.
    std::vector<DiscoveredDevice> devices() const;
    // Datagrams refused as malformed, and the reason of the last one.
    std::size_t refused() const { return refused_; }
    const std::string& lastRefusal() const { return lastRefusal_; }
    // I-Am of devices behind a router, which this client cannot address.
    std::size_t routed() const { return routed_; }
    std::size_t sendFailures() const { return sendFailures_; }

private:
    UdpPort& port_;
    std::chrono::milliseconds deadline_{0};
    std::vector<DiscoveredDevice> devices_;
    std::set<UdpEndpoint> waitingFor_;
    bool broadcast_ = false;
    std::size_t refused_ = 0;
    std::string lastRefusal_;
    std::size_t routed_ = 0;
    std::size_t sendFailures_ = 0;
};

// What the end of a search tells: the devices listed, those behind a router
// that answered but cannot be listed, and the malformed datagrams refused
// with the fault of the last one; only when none of them came, that no
// device answered.
Message searchOutcome(std::size_t listed, std::size_t routed, std::size_t refused = 0,
                      const std::string& lastRefusal = {});

} // namespace tessera
