#pragma once

#include <string>
#include <vector>

// How tessera-cli meets the system's console; one file per system:
// console_posix.cpp and console_windows.cpp.
namespace tessera::cli {

// The program's arguments in UTF-8, whatever the system hands over.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// Readies standard output for the commands: their bytes go out unchanged
// (bank dumps and language templates carry their own line ends), and a write
// that fails, a closed pipe's too, fails the stream rather than the program.
void prepareConsole();

} // namespace tessera::cli
