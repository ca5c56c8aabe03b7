#include "app/program_launcher.h"

#include <thread>

#ifndef _WIN32
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace tessera {

std::vector<std::string> splitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inQuotes = false;
    bool hasArgument = false;
    for (char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            hasArgument = true; // "" is an empty argument
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (hasArgument) arguments.push_back(std::move(current));
            current.clear();
            hasArgument = false;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (hasArgument) arguments.push_back(std::move(current));
    return arguments;
}

#ifndef _WIN32
bool SystemProgramLauncher::startProgram(const std::string& program, const std::string& parameters, bool /*hidden*/)
{
    // A desktop on Linux has no hidden start: the program's own windows decide.
    std::vector<std::string> arguments = splitCommandLine(parameters);
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;

    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid || ended < 0) {
            std::this_thread::sleep_for(kStartProgramPoll);
            return true;
        }
        if (std::chrono::steady_clock::now() - started >= cap_) return true;
        std::this_thread::sleep_for(kStartProgramPoll);
    }
}
#endif

} // namespace tessera
