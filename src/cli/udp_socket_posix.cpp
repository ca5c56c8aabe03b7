#include "cli/udp_socket.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessera::cli {
namespace {

// The largest datagram taken; a BACnet/IP datagram is at most 1497 octets.
constexpr std::size_t kReceiveBuffer = 2048;

sockaddr_in socketAddress(const UdpEndpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    std::memcpy(&address.sin_addr.s_addr, endpoint.address.data(), 4);
    return address;
}

} // namespace

std::unique_ptr<SystemUdpSocket> SystemUdpSocket::open(std::uint16_t port, std::string& reason)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<SystemUdpSocket> socket(new SystemUdpSocket);
    socket->handle_ = fd;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    socket->localPort_ = ntohs(address.sin_port);
    return socket;
}

SystemUdpSocket::~SystemUdpSocket()
{
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool SystemUdpSocket::send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string& reason)
{
    const sockaddr_in address = socketAddress(to);
    const ssize_t sent = ::sendto(static_cast<int>(handle_), datagram.data(), datagram.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == static_cast<ssize_t>(datagram.size())) return true;
    reason = sent < 0 ? std::strerror(errno) : "the datagram was sent in part";
    return false;
}

std::optional<SystemUdpSocket::Datagram> SystemUdpSocket::receive(std::chrono::milliseconds timeout,
                                                                  std::string& reason)
{
    pollfd wanted{static_cast<int>(handle_), POLLIN, 0};
    const int ready = ::poll(&wanted, 1, static_cast<int>(std::max<std::int64_t>(0, timeout.count())));
    if (ready < 0 && errno != EINTR) reason = std::strerror(errno);
    if (ready <= 0) return std::nullopt;
    Datagram datagram;
    datagram.bytes.resize(kReceiveBuffer);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t received = ::recvfrom(static_cast<int>(handle_), datagram.bytes.data(), datagram.bytes.size(), 0,
                                        reinterpret_cast<sockaddr*>(&from), &length);
    // A datagram refused by the far end (ICMP port unreachable) shows here as an error: nothing to take.
    if (received < 0) return std::nullopt;
    datagram.bytes.resize(static_cast<std::size_t>(received));
    std::memcpy(datagram.from.address.data(), &from.sin_addr.s_addr, 4);
    datagram.from.port = ntohs(from.sin_port);
    return datagram;
}

} // namespace tessera::cli
