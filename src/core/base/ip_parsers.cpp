#include "core/base/ip_parsers.h"

#include "core/base/int_conversion.h"
#include "core/base/text.h"

namespace tessera {
namespace {

std::optional<std::uint8_t> octet(std::string_view text)
{
    const auto value = tryStrToInt(text);
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

} // namespace

std::optional<IpPort> parseIpPort(std::string_view text)
{
    if (text.empty() || text.find('.') == std::string_view::npos) return std::nullopt;

    IpPort result;
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t dot = rest.find('.');
        if (dot == std::string_view::npos) return std::nullopt;
        const auto value = octet(trimView(rest.substr(0, dot)));
        if (!value) return std::nullopt;
        result.octets[static_cast<std::size_t>(i)] = *value;
        rest = trimView(rest.substr(dot + 1));
    }

    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto last = octet(trimView(rest.substr(0, colon)));
    const auto port = tryStrToInt(trimView(rest.substr(colon + 1)));
    if (!last || !port || *port < 0 || *port > 65535) return std::nullopt;
    result.octets[3] = *last;
    result.port = static_cast<std::uint16_t>(*port);
    return result;
}

bool parseIp(std::string_view text, std::array<std::uint8_t, 4>& bytes)
{
    if (text.empty()) return false;

    bool valid = true;
    std::string_view rest = text;
    for (std::size_t i = 0; i < 4; ++i) {
        std::string_view part;
        if (i == 3) {
            part = rest;
        } else if (const std::size_t dot = rest.find('.'); dot != std::string_view::npos) {
            part = rest.substr(0, dot);
            rest = rest.substr(dot + 1);
        }
        const auto value = octet(part);
        bytes[i] = value.value_or(0);
        valid = valid && value.has_value();
    }
    return valid;
}

std::optional<Ipv4Address> hostAddress(std::string_view host)
{
    Ipv4Address address{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? host.find('.') : host.size();
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view part = host.substr(0, end);
        if (part.empty() || part.size() > 3) return std::nullopt;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return std::nullopt;
        address[i] = static_cast<std::uint8_t>(value);
        host.remove_prefix(i < 3 ? end + 1 : end);
    }
    return address;
}

} // namespace tessera
