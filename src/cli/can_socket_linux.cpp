#include "cli/can_socket.h"

#include <cerrno>
#include <cstring>

#include <linux/can.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace tessera::cli {
namespace {

// Frames read at one wake-up at most, so a busy bus still lets the time run out.
constexpr int kFramesPerWake = 512;

} // namespace

std::unique_ptr<SystemCanSocket> SystemCanSocket::open(const std::string& interface, std::string& reason)
{
    if (interface.empty() || interface.size() >= IFNAMSIZ) {
        reason = "no SocketCAN interface is named \"" + interface + "\"";
        return nullptr;
    }
    const unsigned index = if_nametoindex(interface.c_str());
    if (index == 0) {
        reason = "no SocketCAN interface \"" + interface + "\": " + std::strerror(errno);
        return nullptr;
    }
    const int handle = ::socket(PF_CAN, SOCK_RAW | SOCK_CLOEXEC, CAN_RAW);
    if (handle < 0) {
        reason = std::string("cannot open a CAN socket: ") + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<SystemCanSocket> socket(new SystemCanSocket);
    socket->handle_ = handle;
    // Error frames too, to count them; CAN FD frames are taken to be counted and left out.
    const can_err_mask_t errors = CAN_ERR_MASK;
    const int on = 1;
    ::setsockopt(handle, SOL_CAN_RAW, CAN_RAW_ERR_FILTER, &errors, sizeof errors);
    ::setsockopt(handle, SOL_CAN_RAW, CAN_RAW_FD_FRAMES, &on, sizeof on);
    ::setsockopt(handle, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on);
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = static_cast<int>(index);
    if (::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        reason = "cannot listen to \"" + interface + "\": " + std::strerror(errno);
        return nullptr;
    }
    return socket;
}

SystemCanSocket::~SystemCanSocket()
{
    if (handle_ >= 0) ::close(handle_);
}

bool SystemCanSocket::receive(std::chrono::milliseconds timeout, Heard& heard, std::string& reason)
{
    pollfd waiting{handle_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(timeout.count()));
    if (ready < 0) {
        if (errno == EINTR) return true;
        reason = std::strerror(errno);
        return false;
    }
    for (int n = 0; n < kFramesPerWake && ready > 0; ++n) {
        canfd_frame raw{};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timeval))];
        iovec part{&raw, sizeof raw};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ::recvmsg(handle_, &message, MSG_DONTWAIT);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
            reason = std::strerror(errno);
            return false;
        }
        if (static_cast<std::size_t>(got) == CANFD_MTU) {
            ++heard.canFdFrames;
            continue;
        }
        if (static_cast<std::size_t>(got) != CAN_MTU) continue;
        if ((raw.can_id & CAN_ERR_FLAG) != 0) {
            ++heard.errorFrames;
            continue;
        }
        CanFrame frame;
        frame.extended = (raw.can_id & CAN_EFF_FLAG) != 0;
        frame.remote = (raw.can_id & CAN_RTR_FLAG) != 0;
        frame.identifier = raw.can_id & (frame.extended ? CAN_EFF_MASK : CAN_SFF_MASK);
        frame.length = raw.len > kClassicFrameBytes ? kClassicFrameBytes : raw.len;
        if (!frame.remote) std::memcpy(frame.data.data(), raw.data, frame.length);
        timeval stamp{};
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_TIMESTAMP)
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
        }
        if (stamp.tv_sec == 0) ::gettimeofday(&stamp, nullptr);
        frame.time = static_cast<std::int64_t>(stamp.tv_sec) * 1000000 + stamp.tv_usec;
        heard.frames.push_back(frame);
    }
    return true;
}

} // namespace tessera::cli
