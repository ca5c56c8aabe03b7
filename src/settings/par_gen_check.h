#pragma once

#include <optional>
#include <vector>

#include "settings/par_gen.h"

namespace tessera {

// String-table entries of the communication settings check.
inline constexpr int kEntryIpAddress1 = 425;  // .. 428 for octets 2 to 4
inline constexpr int kEntrySubnetMask1 = 429; // .. 432
inline constexpr int kEntryGateway1 = 433;    // .. 436
inline constexpr int kEntryPort = 437;
inline constexpr int kEntryIpDevInstance = 438;
inline constexpr int kEntryMacAddress = 439;
inline constexpr int kEntryMaxMaster = 440;
inline constexpr int kEntryMaxInfoFrames = 441;
inline constexpr int kEntrySerDevInstance = 557;

// Every failed check of the record for its BACnet type, as string-table
// entries in the order they are checked; empty when the record is valid.
// Only the values of the current type are checked; the device names, the
// lists and the CAN bit rate never are.
std::vector<int> parGenCheckFailures(const ParGen& record);

// Controllo_Dati: the entry of the first failed check, the message the
// window shows; nullopt when the record may be saved.
std::optional<int> controlloDati(const ParGen& record);

} // namespace tessera
