#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/can_bus/can_frame.h"

namespace tessera {

// About 200 seconds of a bus at 5,000 frames a second, in 24 MB.
inline constexpr std::size_t kMaxRecordedFrames = 1'000'000;

// The frames heard since listening began (or of a log opened), for Save Log:
// the newest `capacity` of them, the oldest making room, with the names of
// the interfaces they came from.
class FrameRecording {
public:
    explicit FrameRecording(std::size_t capacity = kMaxRecordedFrames) : capacity_(capacity == 0 ? 1 : capacity) {}

    void add(const CanFrame& frame);
    // No frames, no interfaces.
    void clear();

    std::size_t size() const { return frames_.size(); }
    bool empty() const { return frames_.empty(); }
    // The i-th frame kept, oldest first.
    const CanFrame& at(std::size_t i) const { return frames_[(start_ + i) % frames_.size()]; }
    // Frames that made room for newer ones since the recording began.
    std::uint64_t dropped() const { return dropped_; }

    // The index of an interface's name, added when new; the last index
    // stands for every name past 256.
    std::uint8_t interfaceIndex(std::string_view name);
    void setInterfaces(std::vector<std::string> names);
    const std::vector<std::string>& interfaces() const { return interfaces_; }
    // The name of a frame's interface; "can0" for one without a name.
    std::string_view interfaceName(const CanFrame& frame) const;

private:
    std::size_t capacity_;
    std::vector<CanFrame> frames_;
    // Where the oldest frame stands once the ring is full.
    std::size_t start_ = 0;
    std::uint64_t dropped_ = 0;
    std::vector<std::string> interfaces_;
};

} // namespace tessera
