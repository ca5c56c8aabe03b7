#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// The external update program beside the configurator's executable.
#ifdef _WIN32
inline constexpr std::string_view kUpdateProgramName = "TCP_31840_Update.exe";
#else
inline constexpr std::string_view kUpdateProgramName = "TCP_31840_Update";
#endif
inline constexpr std::string_view kFirmwareImageName = "sim31840.sim";
// The port the update program talks to the converter on.
inline constexpr std::string_view kUpdatePort = "2007";

// What the update window hands to the update program.
struct UpdateRequest {
    // The four octet edits as typed: "010" stays "010".
    std::array<std::string, 4> octets;
    bool writeFirmware = true;      // FW
    bool readFirmware = true;       // FR, read the firmware back after writing
    bool writeConfiguration = true; // PW, the two bank files
    bool readConfiguration = true;  // PR, read the configuration back after writing
    // The bank type the compiler returned for the bank files: 0, 1 or 2.
    int bankType = 0;
    std::filesystem::path masterDir;
    std::filesystem::path confDir;
};

std::filesystem::path updateProgramPath(const std::filesystem::path& exeDir);

// The command line: address, port, the four switches ("NO " for an operation
// not wanted), the bank type, the quoted firmware image and the quoted bin folder.
std::string updateCommandLine(const UpdateRequest& request);

// The arguments the update program receives from that command line, split
// without a shell as the program runner receives them.
std::vector<std::string> updateArguments(const UpdateRequest& request);

// False when a text of the request would not reach the program as its own
// argument: a blank or a double quote in an octet, or a double quote in a
// folder name, which ends the quoted path early.
bool updateArgumentsIntact(const UpdateRequest& request);

} // namespace tessera
