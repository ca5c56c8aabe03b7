#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bacnet_client/udp_port.h"

namespace tessera::cli {

// The system's UDP socket for the BACnet commands; one file per system
// (udp_socket_posix.cpp, udp_socket_windows.cpp). It listens on every
// interface and may send broadcasts.
class SystemUdpSocket : public UdpPort {
public:
    // Bound to port (0: any free one); nullptr with the system's reason.
    static std::unique_ptr<SystemUdpSocket> open(std::uint16_t port, std::string& reason);
    ~SystemUdpSocket() override;
    SystemUdpSocket(const SystemUdpSocket&) = delete;
    SystemUdpSocket& operator=(const SystemUdpSocket&) = delete;

    bool send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string& reason) override;

    // Waits up to timeout for one datagram; false when none came (or the wait
    // failed, with the reason).
    struct Datagram {
        UdpEndpoint from;
        std::vector<std::uint8_t> bytes;
    };
    std::optional<Datagram> receive(std::chrono::milliseconds timeout, std::string& reason);

    std::uint16_t localPort() const { return localPort_; }

private:
    SystemUdpSocket() = default;
    std::intptr_t handle_ = -1;
    std::uint16_t localPort_ = 0;
};

} // namespace tessera::cli
