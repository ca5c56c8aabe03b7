#pragma once

#include <chrono>

namespace tessera {

// The steady millisecond clock of the ping loop and the timers, behind a seam
// so tests can move time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::chrono::milliseconds now() const = 0;
};

class SteadyClock : public Clock {
public:
    std::chrono::milliseconds now() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

} // namespace tessera
