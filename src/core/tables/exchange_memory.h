#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tessera {

// The converter's exchange memory holds positions 0 to 1439.
inline constexpr std::size_t kExchangeMemorySize = 1440;

// The position list of the BACnet tables: "0" to "1439".
const std::vector<std::string>& exchangeMemoryPositions();

// The position list of the CAN data bytes: "None", then "0" to "1439".
const std::vector<std::string>& exchangeMemoryPositionsOrNone();

} // namespace tessera
