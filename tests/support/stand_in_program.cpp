// Stands in for the update program (and any program the configurator starts)
// in tests: it records how it was started in files beside itself, then ends
// as its environment says.
//
//   arguments.txt     the arguments it received, one a line, UTF-8; on Windows
//                     as a program splits its command line (CommandLineToArgvW)
//   command_line.txt  Windows only: the command line exactly as the system
//                     handed it over, the program's own path first
//   pid.txt           its process id, written first
//
// TESSERA_STAND_IN_SLEEP_MS   waits this many milliseconds before it ends
// TESSERA_STAND_IN_STOP_FILE  then waits until this file exists, as a program
//                             that runs as long as the test wants
// TESSERA_STAND_IN_EXIT_CODE  ends with this exit code (else 0)
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include "core/platform/windows_text.h"
#else
#include <unistd.h>
#endif

namespace {

std::filesystem::path ownFolder([[maybe_unused]] const char* argv0)
{
#ifdef _WIN32
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path();
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::absolute(argv0) : self).parent_path();
#endif
}

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    // Written under another name first: a test that waits for the file never
    // reads half of it.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::filesystem::rename(partial, file);
}

long numberFromEnvironment(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = ownFolder(argc > 0 ? argv[0] : "");
#ifdef _WIN32
    writeFile(folder / "pid.txt", std::to_string(::GetCurrentProcessId()));
    const wchar_t* commandLine = ::GetCommandLineW();
    writeFile(folder / "command_line.txt", tessera::utf8FromWide(commandLine));
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(commandLine, &count)) {
        for (int i = 1; i < count; ++i) arguments.push_back(tessera::utf8FromWide(wide[i]));
        ::LocalFree(wide);
    }
#else
    writeFile(folder / "pid.txt", std::to_string(::getpid()));
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
    std::string lines;
    for (const std::string& argument : arguments) lines += argument + '\n';
    writeFile(folder / "arguments.txt", lines);

    std::this_thread::sleep_for(std::chrono::milliseconds(numberFromEnvironment("TESSERA_STAND_IN_SLEEP_MS", 0)));
    if (const char* stop = std::getenv("TESSERA_STAND_IN_STOP_FILE"); stop && *stop) {
        std::error_code ignored;
        while (!std::filesystem::exists(std::filesystem::u8path(stop), ignored)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return static_cast<int>(numberFromEnvironment("TESSERA_STAND_IN_EXIT_CODE", 0));
}
