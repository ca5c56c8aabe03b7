#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Splits a command-line text into arguments: blanks separate them, a part in
// double quotes stays one argument (the quotes are removed). No shell is
// involved, so nothing in the text can run a second command.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The launcher behind an interface, so tests and the Windows build supply their own.
class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Runs program with the command-line text, hidden or in a normal window,
    // and waits until it ends or the cap has passed (it then keeps running).
    // Returns whether the program could be started.
    virtual bool startProgram(const std::string& program, const std::string& parameters, bool hidden) = 0;
};

// The wait of the update program: at most 150 seconds, polled every 10 ms.
inline constexpr std::chrono::milliseconds kStartProgramCap{150000};
inline constexpr std::chrono::milliseconds kStartProgramPoll{10};

class SystemProgramLauncher : public ProgramLauncher {
public:
    // The cap is a parameter only so that tests need not wait 150 seconds.
    explicit SystemProgramLauncher(std::chrono::milliseconds cap = kStartProgramCap) : cap_(cap) {}
    bool startProgram(const std::string& program, const std::string& parameters, bool hidden) override;

private:
    std::chrono::milliseconds cap_;
};

} // namespace tessera
