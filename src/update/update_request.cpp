#include "update/update_request.h"

#include "common/command_line.h"
#include "common/paths.h"

namespace tessera {
namespace {

std::string address(const UpdateRequest& request)
{
    const auto& o = request.octets;
    return o[0] + "." + o[1] + "." + o[2] + "." + o[3];
}

std::string firmwareImage(const UpdateRequest& request)
{
    return utf8FromPath(request.masterDir) + char(std::filesystem::path::preferred_separator) +
           std::string(kFirmwareImageName);
}

std::string binFolder(const UpdateRequest& request)
{
    return utf8FromPath(request.confDir) + char(std::filesystem::path::preferred_separator) + "bin";
}

const char* switchText(bool wanted, const char* text)
{
    return wanted ? text : "NO";
}

} // namespace

std::filesystem::path updateProgramPath(const std::filesystem::path& exeDir)
{
    return exeDir / pathFromUtf8(kUpdateProgramName);
}

std::string updateCommandLine(const UpdateRequest& request)
{
    std::string line = address(request);
    line += ' ' + std::string(kUpdatePort) + ' ';
    for (const char* piece :
         {switchText(request.writeFirmware, "FW"), switchText(request.readFirmware, "FR"),
          switchText(request.writeConfiguration, "PW"), switchText(request.readConfiguration, "PR")}) {
        line += piece;
        line += ' ';
    }
    line += std::to_string(request.bankType);
    line += " \"" + firmwareImage(request) + "\" \"" + binFolder(request) + '"';
    return line;
}

std::vector<std::string> updateArguments(const UpdateRequest& request)
{
    return splitCommandLine(updateCommandLine(request));
}

bool updateArgumentsIntact(const UpdateRequest& request)
{
    const std::vector<std::string> intended = {
        address(request),
        std::string(kUpdatePort),
        switchText(request.writeFirmware, "FW"),
        switchText(request.readFirmware, "FR"),
        switchText(request.writeConfiguration, "PW"),
        switchText(request.readConfiguration, "PR"),
        std::to_string(request.bankType),
        firmwareImage(request),
        binFolder(request),
    };
    return updateArguments(request) == intended;
}

} // namespace tessera
