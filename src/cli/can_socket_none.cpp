#include "cli/can_socket.h"

namespace tessera::cli {

std::unique_ptr<SystemCanSocket> SystemCanSocket::open(const std::string&, std::string& reason)
{
    reason = "this system has no SocketCAN: tessera-cli reads logs here (--log FILE); the window Listen to CAN Bus "
             "listens to the adapters of Qt SerialBus";
    return nullptr;
}

SystemCanSocket::~SystemCanSocket() = default;

bool SystemCanSocket::receive(std::chrono::milliseconds, Heard&, std::string& reason)
{
    reason = "no SocketCAN";
    return false;
}

} // namespace tessera::cli
