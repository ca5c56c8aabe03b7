#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/dbc/dbc_database.h"

namespace tessera {

// The largest data field of a CAN frame: 64 bytes of CAN FD.
inline constexpr std::uint32_t kDbcMaxDataBytes = 64;
inline constexpr std::uint32_t kDbcMaxBits = kDbcMaxDataBytes * 8;

// Where a signal's bits lie in the data bytes of its frame.
struct DbcSignalLayout {
    // The data bytes (from 0) holding at least one of its bits, ascending.
    std::vector<std::uint32_t> bytes;
    // The byte and bit (0 the least significant) of the signal's least
    // significant bit: for a signal within one byte, its start bit there.
    std::uint32_t lsbByte = 0;
    std::uint32_t lsbBit = 0;
    // Whether every bit lies in the first dlc data bytes.
    bool withinFrame = true;
};

// Intel signals run from the start bit upwards (bit 7 of byte 0 is followed
// by bit 0 of byte 1); Motorola ones from the start bit, their most
// significant bit, downwards in each byte and on into the next byte's bit 7
// (Vector's numbering: 7 .. 0, 15 .. 8, ...). Bits beyond the 64 bytes of a
// CAN FD frame are left out of `bytes` and count as outside.
DbcSignalLayout dbcSignalLayout(const DbcSignal& signal, std::uint32_t dlc);

// The data bytes any signal of the message occupies (the multiplexer and
// every multiplexed signal together), ascending, each below its dlc.
std::vector<std::uint32_t> dbcMessageSignalBytes(const DbcMessage& message);

} // namespace tessera
