#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/bacnet_client/udp_port.h"

namespace tessera {

// A search for devices sends no more Who-Is than this, one per address.
inline constexpr std::size_t kMaxWhoIsTargets = 1024;

// The addresses a user types to search: entries separated by blanks, commas
// or semicolons, each "A.B.C.D", a range "A.B.C.D-E" (last octet) or
// "A.B.C.D-W.X.Y.Z", and optionally ":PORT" (else defaultPort). Nothing is
// resolved by name. A reason when the text names no address or more than
// kMaxWhoIsTargets.
std::variant<std::vector<UdpEndpoint>, std::string> parseTargets(std::string_view text, std::uint16_t defaultPort);

// One address with an optional port, as tessera-cli read-objects takes it.
std::variant<UdpEndpoint, std::string> parseEndpoint(std::string_view text, std::uint16_t defaultPort);

} // namespace tessera
