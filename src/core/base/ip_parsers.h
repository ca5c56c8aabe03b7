#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tessera {

struct IpPort {
    std::array<std::uint8_t, 4> octets{};
    std::uint16_t port = 0;

    bool operator==(const IpPort&) const = default;
};

// "a.b.c.d:port", every part and separator may be surrounded by
// blanks. Each octet 0..255, the port 0..65535; nothing on failure.
std::optional<IpPort> parseIpPort(std::string_view text);

using Ipv4Address = std::array<std::uint8_t, 4>;

// The address a host text names: four dot-separated decimal numbers 0..255,
// nothing else. A leading zero is decimal ("010" is 10), never octal.
std::optional<Ipv4Address> hostAddress(std::string_view host);

// "a.b.c.d" with untrimmed parts. Every part that is a number
// 0..255 sets its byte, any other part sets it to 0 and makes the address
// not valid, but the following parts are still read. An empty text is not
// valid and leaves the bytes unchanged. Returns true when valid.
bool parseIp(std::string_view text, std::array<std::uint8_t, 4>& bytes);

} // namespace tessera
