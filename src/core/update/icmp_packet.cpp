#include "core/update/icmp_packet.h"

namespace tessera {
namespace {

constexpr std::uint8_t kIpProtocolIcmp = 1;

std::uint16_t bigEndian16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

} // namespace

std::uint16_t internetChecksum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t sum = 0;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) sum += bigEndian16(bytes, i);
    if (i < bytes.size()) sum += static_cast<std::uint32_t>(bytes[i]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::vector<std::uint8_t> icmpEchoRequest(std::uint16_t identifier, std::uint16_t sequence, std::size_t payloadSize)
{
    std::vector<std::uint8_t> packet(kIcmpHeaderSize + payloadSize);
    packet[0] = kIcmpEchoRequest;
    packet[1] = 0; // code
    packet[4] = static_cast<std::uint8_t>(identifier >> 8);
    packet[5] = static_cast<std::uint8_t>(identifier);
    packet[6] = static_cast<std::uint8_t>(sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence);
    // A readable pattern, as the usual ping tools send.
    for (std::size_t i = 0; i < payloadSize; ++i) packet[kIcmpHeaderSize + i] = static_cast<std::uint8_t>('a' + i % 23);
    const std::uint16_t sum = internetChecksum(packet);
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum);
    return packet;
}

std::optional<std::size_t> echoReplyDataSize(std::span<const std::uint8_t> bytes, bool afterIpHeader,
                                             std::uint16_t identifier, std::uint16_t sequence)
{
    if (afterIpHeader) {
        if (bytes.size() < 20 || (bytes[0] >> 4) != 4 || bytes[9] != kIpProtocolIcmp) return std::nullopt;
        const std::size_t headerSize = static_cast<std::size_t>(bytes[0] & 0x0F) * 4;
        if (headerSize < 20 || bytes.size() < headerSize) return std::nullopt;
        bytes = bytes.subspan(headerSize);
    }
    if (bytes.size() < kIcmpHeaderSize || bytes[0] != kIcmpEchoReply || bytes[1] != 0) return std::nullopt;
    if (bigEndian16(bytes, 4) != identifier || bigEndian16(bytes, 6) != sequence) return std::nullopt;
    if (internetChecksum(bytes) != 0) return std::nullopt;
    return bytes.size() - kIcmpHeaderSize;
}

} // namespace tessera
