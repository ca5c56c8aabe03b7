#pragma once

#include <chrono>
#include <cstddef>

#include "core/base/ip_parsers.h"
#include "core/platform/icmp_echo.h"

namespace tessera {

// One ICMP echo request through the system, blocking until its reply or the
// time-out: each platform has its own file (icmp_echo_linux.cpp,
// icmp_echo_windows.cpp). Only a reply from that address to this very
// request counts; echoes other programs receive meanwhile are passed over.
EchoResult sendSystemIcmpEcho(const Ipv4Address& address, std::size_t payloadSize, std::chrono::milliseconds timeout);

} // namespace tessera
