#pragma once

// Timing of the window benchmarks: a run is timed as a whole, the median of
// several runs is reported in milliseconds.
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace tessera::bench {

inline constexpr int kRuns = 15;

inline void report(const char* what, std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    std::printf("%s: median %.2f ms, min %.2f ms, max %.2f ms (%zu runs)\n", what, runs[runs.size() / 2], runs.front(),
                runs.back(), runs.size());
}

// Times `measured` after `prepare` (untimed), kRuns times.
inline std::vector<double> time(const std::function<void()>& prepare, const std::function<void()>& measured)
{
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measured();
        runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return runs;
}

} // namespace tessera::bench
