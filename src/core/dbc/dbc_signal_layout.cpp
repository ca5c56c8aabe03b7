#include "core/dbc/dbc_signal_layout.h"

#include <algorithm>
#include <bitset>

namespace tessera {

DbcSignalLayout dbcSignalLayout(const DbcSignal& signal, std::uint32_t dlc)
{
    DbcSignalLayout layout;
    std::bitset<kDbcMaxDataBytes> occupied;
    // Walk from the least significant bit: Intel upwards; Motorola from the
    // most significant bit downwards, so its least significant bit is found
    // by walking the whole length first.
    const std::uint32_t length = std::clamp<std::uint32_t>(signal.length, 1, kDbcMaxBits);
    std::uint64_t bit = signal.startBit;
    const auto take = [&](std::uint64_t position) {
        const std::uint64_t byte = position / 8;
        if (byte >= kDbcMaxDataBytes || byte >= dlc) layout.withinFrame = false;
        if (byte < kDbcMaxDataBytes) occupied.set(static_cast<std::size_t>(byte));
    };
    if (signal.byteOrder == DbcByteOrder::Intel) {
        layout.lsbByte = static_cast<std::uint32_t>(std::min<std::uint64_t>(bit / 8, kDbcMaxDataBytes));
        layout.lsbBit = static_cast<std::uint32_t>(bit % 8);
        for (std::uint32_t n = 0; n < length; ++n) take(bit + n);
    } else {
        for (std::uint32_t n = 0; n < length; ++n) {
            take(bit);
            if (n + 1 == length) break;
            bit = bit % 8 == 0 ? bit + 15 : bit - 1;
        }
        layout.lsbByte = static_cast<std::uint32_t>(std::min<std::uint64_t>(bit / 8, kDbcMaxDataBytes));
        layout.lsbBit = static_cast<std::uint32_t>(bit % 8);
    }
    for (std::uint32_t byte = 0; byte < kDbcMaxDataBytes; ++byte) {
        if (occupied.test(byte)) layout.bytes.push_back(byte);
    }
    return layout;
}

std::vector<std::uint32_t> dbcMessageSignalBytes(const DbcMessage& message)
{
    std::bitset<kDbcMaxDataBytes> occupied;
    for (const DbcSignal& signal : message.signalList) {
        for (std::uint32_t byte : dbcSignalLayout(signal, message.dlc).bytes) {
            if (byte < message.dlc) occupied.set(byte);
        }
    }
    std::vector<std::uint32_t> bytes;
    for (std::uint32_t byte = 0; byte < kDbcMaxDataBytes; ++byte) {
        if (occupied.test(byte)) bytes.push_back(byte);
    }
    return bytes;
}

} // namespace tessera
