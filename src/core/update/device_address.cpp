#include "core/update/device_address.h"

#include "core/base/int_conversion.h"
#include "core/base/text.h"

namespace tessera {

std::optional<OctetTexts> validIp(std::string_view text)
{
    OctetTexts octets;
    std::string_view rest = trimView(text);
    for (std::size_t i = 0; i < 4; ++i) {
        std::string_view part = rest;
        if (i < 3) {
            const std::size_t dot = rest.find('.');
            if (dot == std::string_view::npos) return std::nullopt;
            part = trimView(rest.substr(0, dot));
            rest = trimView(rest.substr(dot + 1));
        }
        const std::int32_t value = strToIntDef(part, 1000);
        if (value < 0 || value > 255) return std::nullopt;
        octets[i] = std::string(part);
    }
    return octets;
}

std::string joinOctets(const OctetTexts& octets)
{
    return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3];
}

} // namespace tessera
