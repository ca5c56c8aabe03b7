#include "cli/bacnet_client_loop.h"

#include <algorithm>

#include "core/platform/clock.h"

namespace tessera::cli {

std::chrono::milliseconds steadyNow()
{
    return SteadyClock().now();
}

std::unique_ptr<SystemUdpSocket> openClientSocket(std::optional<std::uint16_t> port, std::uint16_t preferred,
                                                  std::string_view command, std::ostream& err)
{
    std::string reason;
    if (port) {
        auto socket = SystemUdpSocket::open(*port, reason);
        if (!socket) err << "tessera-cli " << command << ": cannot listen on port " << *port << ": " << reason << '\n';
        return socket;
    }
    if (auto socket = SystemUdpSocket::open(preferred, reason)) return socket;
    const std::string taken = reason;
    auto socket = SystemUdpSocket::open(0, reason);
    if (!socket) {
        err << "tessera-cli " << command << ": cannot open a UDP socket: " << reason << '\n';
        return nullptr;
    }
    err << "warning: port " << preferred << " is taken (" << taken << "); listening on port " << socket->localPort()
        << ", so devices that answer by broadcast to port " << preferred << " can be missed\n";
    return socket;
}

void runDiscovery(SystemUdpSocket& socket, DeviceDiscovery& discovery)
{
    for (auto now = steadyNow(); !discovery.finished(now); now = steadyNow()) {
        std::string reason;
        if (auto datagram = socket.receive(discovery.deadline() - now, reason)) {
            discovery.receive(datagram->from, datagram->bytes);
        }
    }
}

void runReader(SystemUdpSocket& socket, ObjectListReader& reader)
{
    reader.start(steadyNow());
    while (!reader.done()) {
        const auto now = steadyNow();
        const auto due = reader.deadline().value_or(now);
        std::string reason;
        if (auto datagram = socket.receive(std::max(due - now, std::chrono::milliseconds(0)), reason)) {
            reader.receive(datagram->from, datagram->bytes, steadyNow());
        }
        reader.tick(steadyNow());
    }
}

void runPlantCheck(SystemUdpSocket& socket, PlantCheck& check)
{
    check.start(steadyNow());
    while (!check.done()) {
        const auto now = steadyNow();
        const auto due = check.deadline().value_or(now);
        std::string reason;
        if (auto datagram = socket.receive(std::max(due - now, std::chrono::milliseconds(0)), reason)) {
            check.receive(datagram->from, datagram->bytes, steadyNow());
        }
        check.tick(steadyNow());
    }
}

} // namespace tessera::cli
