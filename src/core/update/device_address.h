#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

// The four octet edits of the update window, as typed.
using OctetTexts = std::array<std::string, 4>;

// A remembered address split into its four octet texts, each part
// trimmed; nothing when a dot is missing or a part is not a number 0..255.
std::optional<OctetTexts> validIp(std::string_view text);

// The octets joined by ".", exactly as typed: the ping's host, the remembered
// address and the update program's address.
std::string joinOctets(const OctetTexts& octets);

} // namespace tessera
