// ICMP echo on Linux: an unprivileged ICMP datagram socket where
// net.ipv4.ping_group_range lets this user's group have one, else a raw
// socket (root or CAP_NET_RAW).
#include "core/update/system_icmp_echo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/update/icmp_packet.h"

namespace tessera {
namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string systemReason(int error)
{
    return std::strerror(error);
}

bool isPermissionError(int error)
{
    return error == EACCES || error == EPERM;
}

EchoResult failure(EchoResult::Kind kind, std::string reason)
{
    return EchoResult{kind, std::move(reason)};
}

// Every request of this program has its own sequence number, so a late
// reply to an earlier request is not taken for the current one.
std::uint16_t nextSequence()
{
    static std::atomic<std::uint16_t> sequence{0};
    return ++sequence;
}

// The identifier of a raw socket's requests; a datagram socket's identifier is
// chosen by the system (its local port).
std::uint16_t rawIdentifier()
{
    return static_cast<std::uint16_t>(::getpid());
}

std::optional<std::uint16_t> datagramIdentifier(int fd)
{
    sockaddr_in local{};
    socklen_t size = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) return std::nullopt;
    return ntohs(local.sin_port);
}

EchoResult awaitReply(int fd, bool raw, const sockaddr_in& target, std::uint16_t identifier, std::uint16_t sequence,
                      SteadyTime deadline)
{
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {EchoResult::Kind::NoReply, {}};
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()) + 1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return failure(EchoResult::Kind::Error, systemReason(errno));
        }
        if (ready == 0) continue;

        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t received =
            ::recvfrom(fd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            // An ICMP error queued for this socket (a port or host reported
            // unreachable) is no reply; the wait goes on.
            if (errno == ECONNREFUSED || errno == EHOSTUNREACH || errno == ENETUNREACH) continue;
            return failure(EchoResult::Kind::Error, systemReason(errno));
        }
        if (from.sin_addr.s_addr != target.sin_addr.s_addr) continue;
        const std::optional<std::size_t> data =
            echoReplyDataSize(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(received)), raw,
                              identifier, sequence);
        if (!data) continue;
        return {*data > 0 ? EchoResult::Kind::ReplyWithData : EchoResult::Kind::ReplyWithoutData, {}};
    }
}

} // namespace

EchoResult sendSystemIcmpEcho(const Ipv4Address& address, std::size_t payloadSize, std::chrono::milliseconds timeout)
{
    const SteadyTime deadline = std::chrono::steady_clock::now() + timeout;

    bool raw = false;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) {
        const int datagramError = errno;
        fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd < 0) {
            const int rawError = errno;
            if (!isPermissionError(rawError)) return failure(EchoResult::Kind::Error, systemReason(rawError));
            std::string reason = systemReason(rawError) + " (raw sockets need the CAP_NET_RAW capability";
            if (isPermissionError(datagramError)) {
                reason += ", and net.ipv4.ping_group_range does not allow ICMP sockets for this user's group";
            }
            return failure(EchoResult::Kind::NotPermitted, reason + ")");
        }
        raw = true;
    }
    const Socket socket(fd);

    sockaddr_in target{};
    target.sin_family = AF_INET;
    std::memcpy(&target.sin_addr.s_addr, address.data(), address.size());

    std::uint16_t identifier = rawIdentifier();
    const std::uint16_t sequence = nextSequence();
    const std::vector<std::uint8_t> request = icmpEchoRequest(identifier, sequence, payloadSize);
    if (::sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) <
        0) {
        const int error = errno;
        // Refused by a firewall rule of this computer.
        if (error == EPERM) return failure(EchoResult::Kind::NotPermitted, systemReason(error));
        return failure(EchoResult::Kind::Error, systemReason(error));
    }
    if (!raw) {
        // The system put its own identifier into the request (the socket's port).
        const std::optional<std::uint16_t> own = datagramIdentifier(fd);
        if (!own) return failure(EchoResult::Kind::Error, systemReason(errno));
        identifier = *own;
    }
    return awaitReply(fd, raw, target, identifier, sequence, deadline);
}

} // namespace tessera
