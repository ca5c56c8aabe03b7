#include "core/bacnet_client/bacnet_targets.h"

#include <optional>

#include "core/base/int_conversion.h"
#include "core/base/ip_parsers.h"
#include "core/base/text.h"

namespace tessera {
namespace {

std::uint32_t addressNumber(const Ipv4Address& a)
{
    return (static_cast<std::uint32_t>(a[0]) << 24) | (a[1] << 16) | (a[2] << 8) | a[3];
}

Ipv4Address addressOf(std::uint32_t n)
{
    return {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
            static_cast<std::uint8_t>(n)};
}

std::optional<std::uint16_t> portOf(std::string_view text)
{
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const int port = strToIntDef(text, -1);
    if (port < 1 || port > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

// One entry: its first and last address and its port.
struct Entry {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint16_t port = 0;
};

std::variant<Entry, std::string> entryOf(std::string_view text, std::uint16_t defaultPort)
{
    const std::string quoted = "\"" + std::string(text) + "\"";
    Entry entry{0, 0, defaultPort};
    if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        const std::optional<std::uint16_t> port = portOf(text.substr(colon + 1));
        if (!port) return quoted + " has no port 1 to 65535 after its ':'";
        entry.port = *port;
        text = text.substr(0, colon);
    }
    const std::size_t dash = text.find('-');
    const std::optional<Ipv4Address> first = hostAddress(text.substr(0, dash));
    if (!first) return quoted + " is not an IPv4 address such as 192.168.1.20";
    entry.first = entry.last = addressNumber(*first);
    if (dash == std::string_view::npos) return entry;
    const std::string_view end = text.substr(dash + 1);
    if (const std::optional<Ipv4Address> last = hostAddress(end)) {
        entry.last = addressNumber(*last);
    } else {
        const std::optional<std::uint16_t> octet = portOf(end);
        if (!octet && end != "0") return quoted + " does not end its range with an address or a last octet";
        if (octet && *octet > 255) return quoted + " ends its range with an octet above 255";
        entry.last = (entry.first & 0xFFFFFF00u) | (octet ? *octet : 0u);
    }
    if (entry.last < entry.first) return quoted + " is a range whose end lies before its start";
    return entry;
}

} // namespace

std::string endpointText(const UdpEndpoint& endpoint)
{
    return std::to_string(endpoint.address[0]) + "." + std::to_string(endpoint.address[1]) + "." +
           std::to_string(endpoint.address[2]) + "." + std::to_string(endpoint.address[3]) + ":" +
           std::to_string(endpoint.port);
}

std::variant<std::vector<UdpEndpoint>, std::string> parseTargets(std::string_view text, std::uint16_t defaultPort)
{
    std::vector<UdpEndpoint> targets;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of(" \t,;", pos);
        const std::string_view piece = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (piece.empty()) continue;
        const auto entry = entryOf(piece, defaultPort);
        if (const auto* reason = std::get_if<std::string>(&entry)) return *reason;
        const Entry& range = std::get<Entry>(entry);
        if (range.last - range.first >= kMaxWhoIsTargets - targets.size()) {
            return "more than " + std::to_string(kMaxWhoIsTargets) + " addresses to search";
        }
        for (std::uint32_t n = range.first;; ++n) {
            targets.push_back({addressOf(n), range.port});
            if (n == range.last) break;
        }
    }
    if (targets.empty()) return std::string("no address to search");
    return targets;
}

std::variant<UdpEndpoint, std::string> parseEndpoint(std::string_view text, std::uint16_t defaultPort)
{
    const std::string_view trimmed = trimView(text);
    if (trimmed.find('-') != std::string_view::npos || trimmed.find_first_of(" ,;") != std::string_view::npos) {
        return "\"" + std::string(text) + "\" is not one IPv4 address";
    }
    auto targets = parseTargets(trimmed, defaultPort);
    if (auto* reason = std::get_if<std::string>(&targets)) return *reason;
    return std::get<std::vector<UdpEndpoint>>(targets).front();
}

} // namespace tessera
