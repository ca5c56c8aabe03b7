#include "core/can_bus/can_frame.h"

#include <algorithm>
#include <cstdio>

namespace tessera {

std::string canIdentifierText(std::uint32_t identifier, bool extended)
{
    char text[16];
    std::snprintf(text, sizeof text, extended ? "0x%08X" : "0x%03X", static_cast<unsigned>(identifier));
    return text;
}

std::string canDataText(const CanFrame& frame)
{
    std::string text;
    const std::uint8_t count = std::min(frame.length, kClassicFrameBytes);
    for (std::uint8_t i = 0; i < count; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X", frame.data[i]);
        if (!text.empty()) text += ' ';
        text += byte;
    }
    return text;
}

} // namespace tessera
