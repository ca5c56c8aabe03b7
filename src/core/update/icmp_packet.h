#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tessera {

// ICMP echo messages (RFC 792) as they travel, for the platforms whose
// sockets hand over the bytes.
inline constexpr std::uint8_t kIcmpEchoReply = 0;
inline constexpr std::uint8_t kIcmpEchoRequest = 8;
inline constexpr std::size_t kIcmpHeaderSize = 8;

// The Internet checksum: one's complement of the one's complement sum of the
// 16-bit words, a last odd byte padded with zero.
std::uint16_t internetChecksum(std::span<const std::uint8_t> bytes);

// An echo request with payloadSize bytes of payload, checksum filled in.
std::vector<std::uint8_t> icmpEchoRequest(std::uint16_t identifier, std::uint16_t sequence, std::size_t payloadSize);

// The data size of the echo reply to exactly this request (identifier and
// sequence), in bytes as a socket delivers them: after an IPv4 header on a
// raw socket, without one on a datagram socket. Nothing for anything else:
// another program's echo, an earlier request's reply, a request, another
// ICMP message, a bad checksum, too few bytes.
std::optional<std::size_t> echoReplyDataSize(std::span<const std::uint8_t> bytes, bool afterIpHeader,
                                             std::uint16_t identifier, std::uint16_t sequence);

} // namespace tessera
