#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tessera {

// After 150 seconds the wait for the update program says that it still runs.
inline constexpr std::chrono::milliseconds kStartProgramCap{150000};

// One run of an external program.
struct ProgramRun {
    std::string program;
    // Handed to the program as they are: no shell sees them.
    std::vector<std::string> arguments;
    // Hidden or in a normal window, where the desktop lets the caller choose.
    bool hidden = false;
    // After this long the wait reports that the program still runs, and goes
    // on until it ends: a program stopped half-way through writing the
    // converter's memory could leave it without firmware.
    std::chrono::milliseconds cap = kStartProgramCap;
    // The same arguments as one command line. A Windows program parses its
    // command line itself, so there it is handed over exactly as it stands,
    // quotes included, never quoted again.
    std::string commandLine = {};
};

// What a run reports, in this order: Started, StillRunning once the cap has
// passed, then Finished; or FailedToStart alone.
struct ProgramEvent {
    enum class Kind { Started, FailedToStart, StillRunning, Finished };
    Kind kind = Kind::Started;
    // FailedToStart: the system's reason.
    std::string reason;
    // Finished: the program's exit code, unless it crashed or was killed.
    int exitCode = 0;
    bool crashed = false;
};

// Starts external programs without blocking the caller: events arrive later,
// on the caller's thread, from its event loop, so a wait dialog can paint.
class ProgramRunner {
public:
    using EventHandler = std::function<void(const ProgramEvent&)>;

    virtual ~ProgramRunner() = default;
    // Starts the run; onEvent is called for each event of it. Only one run at
    // a time: starting another while one is under way, past its cap too,
    // fails to start.
    virtual void start(const ProgramRun& run, EventHandler onEvent) = 0;
};

} // namespace tessera
