#include "core/can_bus/bus_statistics.h"

namespace tessera {

std::optional<double> IdentifierSeen::periodMilliseconds() const
{
    if (count < 2) return std::nullopt;
    return static_cast<double>(lastTime - firstTime) / 1000.0 / static_cast<double>(count - 1);
}

void BusStatistics::add(const CanFrame& frame)
{
    ++frames_;
    ++generation_;
    const FrameKey key = FrameKey::of(frame);
    const auto [at, added] = index_.try_emplace(key.packed(), static_cast<std::uint32_t>(seen_.size()));
    if (added) {
        if (seen_.size() == kMaxIdentifiersSeen) {
            index_.erase(at);
            ++framesNotListed_;
            return;
        }
        IdentifierSeen& line = seen_.emplace_back();
        line.key = key;
        line.count = 1;
        line.firstTime = line.lastTime = frame.time;
        line.last = frame;
        return;
    }
    IdentifierSeen& line = seen_[at->second];
    ++line.count;
    line.lastTime = frame.time;
    if (frame.length != line.last.length) line.lengthVaries = true;
    line.last = frame;
}

void BusStatistics::clear()
{
    seen_.clear();
    index_.clear();
    frames_ = 0;
    framesNotListed_ = 0;
    ++generation_;
}

const IdentifierSeen* BusStatistics::find(const FrameKey& key) const
{
    const auto at = index_.find(key.packed());
    return at == index_.end() ? nullptr : &seen_[at->second];
}

} // namespace tessera
