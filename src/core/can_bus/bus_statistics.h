#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/can_bus/can_frame.h"

namespace tessera {

// What tells frames apart on a bus: the identifier in its format, and a
// remote request from the data frame of the same identifier.
struct FrameKey {
    std::uint32_t identifier = 0;
    bool extended = false;
    bool remote = false;

    static FrameKey of(const CanFrame& frame) { return {frame.identifier, frame.extended, frame.remote}; }
    // One number per key, for the maps.
    std::uint32_t packed() const { return identifier | (extended ? 1u << 31 : 0u) | (remote ? 1u << 30 : 0u); }
    auto operator<=>(const FrameKey&) const = default;
};

// One identifier as heard: how often, how regularly, what it carried last.
struct IdentifierSeen {
    FrameKey key;
    std::uint64_t count = 0;
    std::int64_t firstTime = 0;
    std::int64_t lastTime = 0;
    // The last frame: its DLC and data.
    CanFrame last;
    // Not every frame had the same DLC.
    bool lengthVaries = false;

    // The mean time between two frames in milliseconds, over all of them;
    // none before the second frame.
    std::optional<double> periodMilliseconds() const;
};

// Identifiers kept apart: a classic bus has at most 2,048 11-bit ones, and
// far fewer are in use; frames of identifiers past these are counted only.
inline constexpr std::size_t kMaxIdentifiersSeen = 4096;

// The frames heard since listening began, one line per identifier, in the
// order they were first heard. Each frame costs one look-up.
class BusStatistics {
public:
    void add(const CanFrame& frame);
    void clear();

    const std::vector<IdentifierSeen>& identifiers() const { return seen_; }
    // The identifier's line, or nullptr when it was not heard.
    const IdentifierSeen* find(const FrameKey& key) const;
    std::uint64_t frames() const { return frames_; }
    // Frames of identifiers past kMaxIdentifiersSeen.
    std::uint64_t framesNotListed() const { return framesNotListed_; }
    // Changes with every frame added and every clear: a view refreshes when it differs.
    std::uint64_t generation() const { return generation_; }

private:
    std::vector<IdentifierSeen> seen_;
    std::unordered_map<std::uint32_t, std::uint32_t> index_;
    std::uint64_t frames_ = 0;
    std::uint64_t framesNotListed_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace tessera
