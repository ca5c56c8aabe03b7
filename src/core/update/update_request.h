#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/message.h"
#include "core/platform/program_runner.h"
#include "core/update/device_address.h"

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

// What Update Device hands to the update window: the bank type of the bank
// files just written, the configuration they belong to and the MASTER folder.
struct UpdateHandOver {
    int bankType = 0;
    std::filesystem::path masterDir;
    std::filesystem::path confDir;
};

// What the update window hands to the update program.
struct UpdateRequest {
    // The four octet edits as typed: "010" stays "010".
    OctetTexts octets;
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

// The first text of the request that would not reach the program as its own
// argument, or nothing when every one does.
std::optional<std::string> firstSplitArgument(const UpdateRequest& request);

// The caption of the button that starts the update program: what it will
// write, or what it will read when it writes nothing.
Text executeButtonEntry(const UpdateRequest& request);

// Why the update is refused before the program is started, if it is.
std::optional<Message> updateRefusal(const UpdateRequest& request);

// The firmware image MASTER/sim31840.sim, and the refusal when FW is wanted
// but it is not a file: the program would be started to write nothing.
std::filesystem::path firmwareImagePath(const UpdateRequest& request);
std::optional<Message> missingFirmwareImage(const UpdateRequest& request);

// The run of the update program beside the executable: in a
// normal window, the wait saying after 150 seconds that it still runs.
ProgramRun updateProgramRun(const std::filesystem::path& exeDir, const UpdateRequest& request);

// The message for an update program the system could not start.
Message updateProgramNotStarted(const std::string& program, const std::string& reason);

// What the user is told of how the update program ended: nothing for exit
// code 0, else the exit code or that it did not end normally.
std::optional<Message> updateProgramEnd(int exitCode, bool crashed);

} // namespace tessera
