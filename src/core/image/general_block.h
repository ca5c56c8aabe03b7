#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include <pugixml.hpp>

namespace tessera {

inline constexpr std::size_t kGeneralBlockSize = 2048;

// Offsets inside the general parameters block (add 0x8000 for bank 1).
namespace general_offset {
inline constexpr std::size_t kCanBitRate = 0x000;
inline constexpr std::size_t kIpAddress = 0x028;
inline constexpr std::size_t kSubnetMask = 0x02C;
inline constexpr std::size_t kGateway = 0x030;
inline constexpr std::size_t kDeviceName = 0x050;
inline constexpr std::size_t kDeviceNameLength = 16;
inline constexpr std::size_t kNetworkFlags1 = 0x060;
inline constexpr std::size_t kNetworkFlags2 = 0x061;
inline constexpr std::size_t kNetworkFlags3 = 0x062;
inline constexpr std::size_t kNetworkFlags4 = 0x063;
inline constexpr std::size_t kCanFrameCount = 0x070;
inline constexpr std::size_t kParGenMarker = 0x0C8;
inline constexpr std::size_t kBACnetTableMarker = 0x0FC;
inline constexpr std::size_t kMstpMacAddress = 0x100;
inline constexpr std::size_t kMstpMaxMaster = 0x101;
inline constexpr std::size_t kMstpMaxInfoFrames = 0x102;
inline constexpr std::size_t kBACnetRequestCount = 0x104;
inline constexpr std::size_t kMstpBitRate = 0x12C;
inline constexpr std::size_t kMstpParity = 0x132;
inline constexpr std::size_t kUdpPort = 0x138;
inline constexpr std::size_t kDeviceInstance = 0x13C;
// The record ends here; putGeneralBlock inserts zeros up to kTrailer.
inline constexpr std::size_t kRecordEnd = 0x158;
inline constexpr std::size_t kTrailer = 0x778;
inline constexpr std::size_t kChecksum = 0x7FC;
} // namespace general_offset

inline constexpr std::uint32_t kParGenMarkerValue = 0x60000;
inline constexpr std::uint32_t kBACnetTableMarkerValue = 0x54000;

// The general parameters record, kept at its image offsets so that laying out
// the block is a copy. Only 0x000..0x157 and 0x778..0x7FB belong to the record.
struct GeneralParams {
    std::array<std::uint8_t, kGeneralBlockSize> bytes{};
};

// The defaults and the fixed values of every field.
void setDefaultParameters(GeneralParams& params);

// Reads ParGen.xml (nullptr when the file does not exist) into
// the record and returns the bank type.
std::int32_t readParGen(const pugi::xml_document* parGen, GeneralParams& params);

// Lays the block out at position and returns the position after it.
std::size_t putGeneralBlock(const GeneralParams& params, std::span<std::uint8_t> bank, std::size_t position);

// Sum of the block's bytes 0x000..0x7FB, each taken as 0..255.
std::uint32_t generalBlockChecksum(std::span<const std::uint8_t> block);

} // namespace tessera
