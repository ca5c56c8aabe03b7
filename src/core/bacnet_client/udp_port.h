#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "core/bacnet_client/bacnet_wire.h"

namespace tessera {

// An IPv4 address and UDP port.
struct UdpEndpoint {
    std::array<std::uint8_t, 4> address{};
    std::uint16_t port = kBacnetPort;

    bool operator==(const UdpEndpoint&) const = default;
    auto operator<=>(const UdpEndpoint&) const = default;
};

// "192.168.1.20:47808"
std::string endpointText(const UdpEndpoint& endpoint);

// The UDP socket of the BACnet client, behind a seam: the windows use Qt's,
// tessera-cli the system's, tests their own. Received datagrams are handed to
// the client by the owner of the socket.
class UdpPort {
public:
    virtual ~UdpPort() = default;
    // Sends one datagram; false with the system's reason in reason.
    virtual bool send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string& reason) = 0;
};

} // namespace tessera
