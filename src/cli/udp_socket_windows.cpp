#include "cli/udp_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <algorithm>

#include "core/platform/windows_text.h"

namespace tessera::cli {
namespace {

constexpr std::size_t kReceiveBuffer = 2048;
// SIO_UDP_CONNRESET of the Windows SDK's mswsock.h, which MinGW's headers lack.
constexpr DWORD kUdpConnReset = IOC_IN | IOC_VENDOR | 12;

bool startWinsock(std::string& reason)
{
    static int started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0) reason = windowsErrorText(static_cast<unsigned long>(started));
    return started == 0;
}

std::string lastError()
{
    return windowsErrorText(static_cast<unsigned long>(::WSAGetLastError()));
}

sockaddr_in socketAddress(const UdpEndpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    std::memcpy(&address.sin_addr.s_addr, endpoint.address.data(), 4);
    return address;
}

SOCKET handleOf(std::intptr_t handle)
{
    return static_cast<SOCKET>(handle);
}

} // namespace

std::unique_ptr<SystemUdpSocket> SystemUdpSocket::open(std::uint16_t port, std::string& reason)
{
    if (!startWinsock(reason)) return nullptr;
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET) {
        reason = lastError();
        return nullptr;
    }
    std::unique_ptr<SystemUdpSocket> socket(new SystemUdpSocket);
    socket->handle_ = static_cast<std::intptr_t>(s);
    // Without this another program could take over the port.
    BOOL on = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on);
    // An ICMP port unreachable for an earlier datagram would otherwise fail the next receive.
    DWORD off = 0;
    DWORD returned = 0;
    ::WSAIoctl(s, kUdpConnReset, &off, sizeof off, nullptr, 0, &returned, nullptr, nullptr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        reason = lastError();
        return nullptr;
    }
    int length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    socket->localPort_ = ntohs(address.sin_port);
    return socket;
}

SystemUdpSocket::~SystemUdpSocket()
{
    if (handle_ != -1) ::closesocket(handleOf(handle_));
}

bool SystemUdpSocket::send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram, std::string& reason)
{
    const sockaddr_in address = socketAddress(to);
    const int sent =
        ::sendto(handleOf(handle_), reinterpret_cast<const char*>(datagram.data()), static_cast<int>(datagram.size()),
                 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (sent == static_cast<int>(datagram.size())) return true;
    reason = sent == SOCKET_ERROR ? lastError() : "the datagram was sent in part";
    return false;
}

std::optional<SystemUdpSocket::Datagram> SystemUdpSocket::receive(std::chrono::milliseconds timeout,
                                                                  std::string& reason)
{
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(handleOf(handle_), &readable);
    const long long ms = std::max<long long>(0, timeout.count());
    timeval wait{static_cast<long>(ms / 1000), static_cast<long>((ms % 1000) * 1000)};
    const int ready = ::select(0, &readable, nullptr, nullptr, &wait);
    if (ready == SOCKET_ERROR) reason = lastError();
    if (ready <= 0) return std::nullopt;
    Datagram datagram;
    datagram.bytes.resize(kReceiveBuffer);
    sockaddr_in from{};
    int length = sizeof from;
    const int received =
        ::recvfrom(handleOf(handle_), reinterpret_cast<char*>(datagram.bytes.data()),
                   static_cast<int>(datagram.bytes.size()), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (received == SOCKET_ERROR) return std::nullopt;
    datagram.bytes.resize(static_cast<std::size_t>(received));
    std::memcpy(datagram.from.address.data(), &from.sin_addr.s_addr, 4);
    datagram.from.port = ntohs(from.sin_port);
    return datagram;
}

} // namespace tessera::cli
