#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace tessera {

// Little-endian access to the bank images. An offset outside the buffer is a
// fault of the caller and throws rather than writing past a table.
inline void checkRange(std::size_t size, std::size_t offset, std::size_t width)
{
    if (offset > size || width > size - offset) throw std::out_of_range("bank image offset out of range");
}

inline void putU8(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value)
{
    checkRange(bytes.size(), offset, 1);
    bytes[offset] = value;
}

inline void putU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value)
{
    checkRange(bytes.size(), offset, 2);
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void putU32(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value)
{
    checkRange(bytes.size(), offset, 4);
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint8_t getU8(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    checkRange(bytes.size(), offset, 1);
    return bytes[offset];
}

inline std::uint16_t getU16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    checkRange(bytes.size(), offset, 2);
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t getU32(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    checkRange(bytes.size(), offset, 4);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

} // namespace tessera
