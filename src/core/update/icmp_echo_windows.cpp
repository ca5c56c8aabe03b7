// ICMP echo on Windows: the IP Helper's IcmpSendEcho, which needs no special
// rights and matches the reply to its request itself.
#include "core/update/system_icmp_echo.h"

#include "core/platform/windows_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace tessera {
namespace {

// The system's text for an error code; IP status codes have their own table.
std::string systemReason(DWORD error)
{
    if (error >= IP_STATUS_BASE && error <= MAX_IP_STATUS) {
        wchar_t buffer[256] = {};
        DWORD size = static_cast<DWORD>(std::size(buffer));
        if (::GetIpErrorString(static_cast<IP_STATUS>(error), buffer, &size) == NO_ERROR) return utf8FromWide(buffer);
    }
    return windowsErrorText(error);
}

class IcmpHandle {
public:
    IcmpHandle() : handle_(::IcmpCreateFile()) {}
    ~IcmpHandle()
    {
        if (valid()) ::IcmpCloseHandle(handle_);
    }
    IcmpHandle(const IcmpHandle&) = delete;
    IcmpHandle& operator=(const IcmpHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

bool noReplyStatus(DWORD status)
{
    // The device did not answer, or a router said it cannot be reached.
    switch (status) {
    case IP_REQ_TIMED_OUT:
    case IP_DEST_NET_UNREACHABLE:
    case IP_DEST_HOST_UNREACHABLE:
    case IP_DEST_PROT_UNREACHABLE:
    case IP_DEST_PORT_UNREACHABLE:
    case IP_TTL_EXPIRED_TRANSIT:
    case IP_TTL_EXPIRED_REASSEM:
        return true;
    default:
        return false;
    }
}

} // namespace

EchoResult sendSystemIcmpEcho(const Ipv4Address& address, std::size_t payloadSize, std::chrono::milliseconds timeout)
{
    if (payloadSize > 65500) return {EchoResult::Kind::Error, "payload too large"};
    const IcmpHandle icmp;
    if (!icmp.valid()) return {EchoResult::Kind::Error, systemReason(::GetLastError())};

    IPAddr destination = 0; // in network byte order, as the octets stand
    std::memcpy(&destination, address.data(), address.size());
    std::vector<unsigned char> request(payloadSize);
    for (std::size_t i = 0; i < payloadSize; ++i) request[i] = static_cast<unsigned char>('a' + i % 23);
    // Room for one reply, its data, an ICMP error's 8 bytes and the system's
    // status block (two pointer-sized fields).
    std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + payloadSize + 8 + 2 * sizeof(ULONG_PTR));

    const DWORD replies =
        ::IcmpSendEcho(icmp.get(), destination, request.data(), static_cast<WORD>(payloadSize), nullptr, reply.data(),
                       static_cast<DWORD>(reply.size()), static_cast<DWORD>(timeout.count()));
    if (replies == 0) {
        const DWORD error = ::GetLastError();
        if (noReplyStatus(error)) return {EchoResult::Kind::NoReply, {}};
        if (error == ERROR_ACCESS_DENIED) return {EchoResult::Kind::NotPermitted, systemReason(error)};
        return {EchoResult::Kind::Error, systemReason(error)};
    }
    ICMP_ECHO_REPLY echo;
    std::memcpy(&echo, reply.data(), sizeof echo);
    if (echo.Status != IP_SUCCESS) {
        if (noReplyStatus(echo.Status)) return {EchoResult::Kind::NoReply, {}};
        return {EchoResult::Kind::Error, systemReason(echo.Status)};
    }
    if (echo.Address != destination) return {EchoResult::Kind::NoReply, {}};
    return {echo.DataSize > 0 ? EchoResult::Kind::ReplyWithData : EchoResult::Kind::ReplyWithoutData, {}};
}

} // namespace tessera
