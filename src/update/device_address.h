#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// The four octet edits of the update window, as typed.
using OctetTexts = std::array<std::string, 4>;
using Ipv4Address = std::array<std::uint8_t, 4>;

// Valid_IP: a remembered address split into its four octet texts, each part
// trimmed; nothing when a dot is missing or a part is not a number 0..255.
std::optional<OctetTexts> validIp(std::string_view text);

// The octets joined by ".", exactly as typed: the ping's host, Last_IP and the
// update program's address.
std::string joinOctets(const OctetTexts& octets);

// The address a host text names: four dot-separated decimal numbers 0..255,
// nothing else. A leading zero is decimal ("010" is 10), never octal.
std::optional<Ipv4Address> hostAddress(std::string_view host);

} // namespace tessera
