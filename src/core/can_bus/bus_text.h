#pragma once

#include <string>

#include "core/can_bus/bus_decoding.h"
#include "core/can_bus/bus_statistics.h"
#include "core/can_bus/candump_log.h"

namespace tessera {

class StringTable;

// The texts of a bus listened to, shared by the window and tessera-cli; the
// words come from the string table.

// "11-bit", "29-bit".
std::string frameFormatText(bool extended, const StringTable& strings);

// What a frame of this key is to the configuration: "receive row 1",
// "transmit row 2", "not configured"; a remote request "remote request: ...";
// a DLC other than the row's Dimension adds ", Dimension in the row: 4".
std::string frameMeaningText(const BusDecoding& decoding, const FrameKey& key, std::uint8_t dlc,
                             const StringTable& strings);

// Where a configured frame's data bytes go and who sends them on:
// "Byte1 -> 100, Byte2 -> 101; sent on by write row 1: 192.168.10.50 Analog
// Value 10"; a transmit frame's "Byte1 <- 0; filled by read row 1: ...".
// Empty for a key not configured.
std::string frameMemoryText(const BusDecoding& decoding, const FrameKey& key, const StringTable& strings);

// The mean period in milliseconds with one decimal ("100.0"); empty before the second frame.
std::string framePeriodText(const IdentifierSeen& seen);

// "1234 frames, 3 identifiers", then what was left out, each after "; ".
std::string frameCountsText(const BusStatistics& statistics, std::uint64_t canFdFrames, std::uint64_t errorFrames,
                            const StringTable& strings);

// The lines of a log that were refused, a line each ("Line 3: 12#GG"), after
// the heading, and how many more; empty when none was.
std::string refusedLinesText(const CandumpLogRead& read, const StringTable& strings);

} // namespace tessera
