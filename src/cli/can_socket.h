#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/can_bus/can_frame.h"

namespace tessera::cli {

// A SocketCAN interface (can0, vcan0, a USB adapter's can1) read through the
// kernel's raw CAN socket, for tessera-cli listen: Qt SerialBus, which the
// windows listen through, is not linked into the static tessera-cli. It only
// listens; there is no way to send through it. One file per system:
// can_socket_linux.cpp, can_socket_none.cpp where there is no SocketCAN.
class SystemCanSocket {
public:
    // The interface opened; nullptr with the system's reason.
    static std::unique_ptr<SystemCanSocket> open(const std::string& interface, std::string& reason);
    ~SystemCanSocket();
    SystemCanSocket(const SystemCanSocket&) = delete;
    SystemCanSocket& operator=(const SystemCanSocket&) = delete;

    // What was heard within timeout: classic frames, stamped by the kernel;
    // CAN FD and error frames are counted. False when the socket failed (the reason given).
    struct Heard {
        std::vector<CanFrame> frames;
        std::uint64_t canFdFrames = 0;
        std::uint64_t errorFrames = 0;
    };
    bool receive(std::chrono::milliseconds timeout, Heard& heard, std::string& reason);

private:
    SystemCanSocket() = default;
    int handle_ = -1;
};

} // namespace tessera::cli
