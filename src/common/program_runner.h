#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tessera {

// The wait for the update program: at most 150 seconds.
inline constexpr std::chrono::milliseconds kStartProgramCap{150000};

// Start_Program: one run of an external program.
struct ProgramRun {
    std::string program;
    // Handed to the program as they are: no shell sees them.
    std::vector<std::string> arguments;
    // Hidden or in a normal window, where the desktop lets the caller choose.
    bool hidden = false;
    // After this long the wait ends and the program is left running.
    std::chrono::milliseconds cap = kStartProgramCap;
    // The same arguments as one command line. A Windows program parses its
    // command line itself, so there it is handed over exactly as it stands,
    // quotes included, never quoted again.
    std::string commandLine = {};
};

// What a run reports, in this order: Started, then Finished or TimedOut; or
// FailedToStart alone.
struct ProgramEvent {
    enum class Kind { Started, FailedToStart, Finished, TimedOut };
    Kind kind = Kind::Started;
    // FailedToStart: the system's reason.
    std::string reason;
    // Finished: the program's exit code.
    int exitCode = 0;
};

// Starts external programs without blocking the caller: events arrive later,
// on the caller's thread, from its event loop, so a wait dialog can paint.
class ProgramRunner {
public:
    using EventHandler = std::function<void(const ProgramEvent&)>;

    virtual ~ProgramRunner() = default;
    // Starts the run; onEvent is called for each event of it. Only one run at
    // a time: starting another while one is under way fails to start.
    virtual void start(const ProgramRun& run, EventHandler onEvent) = 0;
};

} // namespace tessera
