#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/io_error.h"
#include "core/can_bus/bus_statistics.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_table.h"

namespace tessera {

struct ConfigurationTables;

// A frame of the configuration as the converter will run it: an enabled
// receive or transmit row as the compiler reads it.
struct ConfiguredFrame {
    StoredTable table = StoredTable::CanReceive;
    // The row as its window numbers it, from 1.
    std::uint32_t row = 0;
    // The identifier and its format; never a remote request.
    FrameKey key;
    // The Dimension, 1 to 8 as the compiler takes it.
    std::uint8_t length = 0;
    // The position of each data byte, kNoPosition (0xFFFF) for none.
    std::array<std::uint16_t, 8> positions{};
    std::string mnemonic;
};

// A row on the other side of a data byte's position: the requests and
// frames that send a received byte on, or that fill a transmitted one.
struct LinkedRow {
    StoredTable table = StoredTable::BacnetWrite;
    std::uint32_t row = 0;
    // The row's own text: "192.168.10.50 Analog Value 10", "0x201".
    std::string label;

    bool operator==(const LinkedRow&) const = default;
};

// The configuration's frames, for telling what each frame on a bus is to it.
class BusDecoding {
public:
    // No configured frame: every frame is not configured.
    BusDecoding() = default;
    explicit BusDecoding(const ConfigurationTables& tables);

    const std::vector<ConfiguredFrame>& frames() const { return frames_; }
    // The configured frames (indices of frames()) a frame of this key is:
    // a remote request is what the rows of its data frame are.
    std::span<const std::uint32_t> framesOf(const FrameKey& key) const;
    // For a receive frame, the rows that take its data byte n (1 to 8) on
    // from the exchange memory; for a transmit frame, the rows that fill it.
    const std::vector<LinkedRow>& linked(std::size_t frame, std::size_t byte) const;

    // The configured frames not heard, in the order of their tables and rows.
    std::vector<std::uint32_t> notSeen(const BusStatistics& statistics) const;

private:
    std::vector<ConfiguredFrame> frames_;
    // frames_ index * 8 + byte - 1.
    std::vector<std::vector<LinkedRow>> linked_;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> byKey_;
};

// A configuration's frames as its stored files hold them, and its CAN bit
// rate (the index of the bit rate list of the communication settings).
struct BusDecodingRead {
    BusDecoding decoding;
    std::size_t bitRateIndex = 9;
    // A configuration file that cannot be read; the decoding is then empty.
    std::optional<IoError> error;
};
BusDecodingRead readBusDecoding(const ConfigurationFiles& files);

} // namespace tessera
