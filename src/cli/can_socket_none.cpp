#include "cli/can_socket.h"

namespace tessera::cli {

std::unique_ptr<SystemCanSocket> SystemCanSocket::open(const std::string& interface, std::string& reason)
{
    reason = "cannot listen to \"" + interface +
             "\": this system has no SocketCAN; tessera-cli reads logs here (--log FILE), and the window Listen to "
             "CAN Bus listens to the adapters of Qt SerialBus";
    return nullptr;
}

SystemCanSocket::~SystemCanSocket() = default;

bool SystemCanSocket::receive(std::chrono::milliseconds, Heard&, std::string& reason)
{
    reason = "no SocketCAN";
    return false;
}

} // namespace tessera::cli
