#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tessera {

// A classic CAN frame as a bus or a log hands it over: what the windows and
// tessera-cli receive from an adapter, and what the core decodes.
struct CanFrame {
    // 11 bits, or 29 with extended; no flags in it.
    std::uint32_t identifier = 0;
    bool extended = false;
    // A remote request: no data, length is the DLC asked for.
    bool remote = false;
    // The DLC, 0 to 8.
    std::uint8_t length = 0;
    // The interface it came from, an index into the names of its recording or log.
    std::uint8_t interface = 0;
    std::array<std::uint8_t, 8> data{};
    // Microseconds: since 1970 for a live bus and for candump's logs, on the
    // log's own time scale otherwise.
    std::int64_t time = 0;

    bool operator==(const CanFrame&) const = default;
};

inline constexpr std::uint32_t kLargestStandardIdentifier = 0x7FF;
inline constexpr std::uint32_t kLargestExtendedIdentifier = 0x1FFFFFFF;
inline constexpr std::uint8_t kClassicFrameBytes = 8;

// Whether the frame could be on a classic CAN bus: an identifier within its
// format and at most 8 data bytes.
constexpr bool isClassicFrame(const CanFrame& frame)
{
    return frame.identifier <= (frame.extended ? kLargestExtendedIdentifier : kLargestStandardIdentifier) &&
           frame.length <= kClassicFrameBytes;
}

// "0x181", "0x18FF5001": three hexadecimal digits for an 11-bit identifier,
// eight for a 29-bit one, as the frame tables and CAN databases write them.
std::string canIdentifierText(std::uint32_t identifier, bool extended);

// "11 22 33": the data bytes in hexadecimal, two digits each.
std::string canDataText(const CanFrame& frame);

} // namespace tessera
