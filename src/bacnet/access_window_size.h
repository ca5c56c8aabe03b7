#pragma once

namespace tessera {

// The BACnet access window opens 1000 pixels wide on a screen of up to 1270
// pixels and 1305 wide on a wider one, where every column of the read table
// fits; 337 high on both.
inline constexpr int kBacnetAccessClientHeight = 337;
inline constexpr int kNarrowScreenWidth = 1270;

constexpr int bacnetAccessClientWidth(int screenWidth)
{
    return screenWidth <= kNarrowScreenWidth ? 1000 : 1305;
}

} // namespace tessera
