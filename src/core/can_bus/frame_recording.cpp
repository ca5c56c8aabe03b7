#include "core/can_bus/frame_recording.h"

#include <algorithm>

#include "core/can_bus/candump_log.h"

namespace tessera {

void FrameRecording::add(const CanFrame& frame)
{
    if (frames_.size() < capacity_) {
        frames_.push_back(frame);
        return;
    }
    frames_[start_] = frame;
    start_ = (start_ + 1) % capacity_;
    ++dropped_;
}

void FrameRecording::clear()
{
    // The memory goes back as well: a recording may have held a million frames.
    std::vector<CanFrame>().swap(frames_);
    start_ = 0;
    dropped_ = 0;
    interfaces_.clear();
}

std::uint8_t FrameRecording::interfaceIndex(std::string_view name)
{
    const auto found = std::find(interfaces_.begin(), interfaces_.end(), name);
    if (found != interfaces_.end()) return static_cast<std::uint8_t>(found - interfaces_.begin());
    if (interfaces_.size() == kMaxLogInterfaces) return static_cast<std::uint8_t>(kMaxLogInterfaces - 1);
    interfaces_.emplace_back(name);
    return static_cast<std::uint8_t>(interfaces_.size() - 1);
}

void FrameRecording::setInterfaces(std::vector<std::string> names)
{
    if (names.size() > kMaxLogInterfaces) names.resize(kMaxLogInterfaces);
    interfaces_ = std::move(names);
}

std::string_view FrameRecording::interfaceName(const CanFrame& frame) const
{
    if (frame.interface < interfaces_.size()) return interfaces_[frame.interface];
    return "can0";
}

} // namespace tessera
