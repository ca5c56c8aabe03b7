#include "core/update/update_request.h"

#include "core/base/command_line.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"

namespace tessera {
namespace {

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
    std::string line = joinOctets(request.octets);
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

std::optional<std::string> firstSplitArgument(const UpdateRequest& request)
{
    const std::vector<std::string> intended = {
        joinOctets(request.octets),
        std::string(kUpdatePort),
        switchText(request.writeFirmware, "FW"),
        switchText(request.readFirmware, "FR"),
        switchText(request.writeConfiguration, "PW"),
        switchText(request.readConfiguration, "PR"),
        std::to_string(request.bankType),
        firmwareImage(request),
        binFolder(request),
    };
    const std::vector<std::string> received = updateArguments(request);
    for (std::size_t i = 0; i < intended.size(); ++i) {
        if (i >= received.size() || received[i] != intended[i]) return intended[i];
    }
    // Nothing may follow the bin folder either.
    if (received.size() > intended.size()) return intended.back();
    return std::nullopt;
}

bool updateArgumentsIntact(const UpdateRequest& request)
{
    return !firstSplitArgument(request).has_value();
}

Text executeButtonEntry(const UpdateRequest& request)
{
    if (request.writeFirmware || request.writeConfiguration) {
        if (!request.writeConfiguration) return Text::ExecuteUpdate;
        return request.writeFirmware ? Text::ExecuteUpdateBoth : Text::ExecuteUpdateConfiguration;
    }
    if (request.readFirmware && request.readConfiguration) return Text::ExecuteReadBoth;
    if (request.readFirmware) return Text::ExecuteReadFirmware;
    return request.readConfiguration ? Text::ExecuteReadConfiguration : Text::ExecuteNothingChosen;
}

std::optional<Message> updateRefusal(const UpdateRequest& request)
{
    const std::optional<std::string> split = firstSplitArgument(request);
    if (!split) return std::nullopt;
    return Message{{Text::UpdateArgumentSplit, *split}};
}

std::filesystem::path firmwareImagePath(const UpdateRequest& request)
{
    return request.masterDir / pathFromUtf8(kFirmwareImageName);
}

std::optional<Message> missingFirmwareImage(const UpdateRequest& request)
{
    std::error_code error;
    if (!request.writeFirmware || std::filesystem::is_regular_file(firmwareImagePath(request), error)) {
        return std::nullopt;
    }
    return Message{{Text::FirmwareImageMissing, firmwareImage(request)}};
}

ProgramRun updateProgramRun(const std::filesystem::path& exeDir, const UpdateRequest& request)
{
    ProgramRun run;
    run.program = utf8FromPath(updateProgramPath(exeDir));
    run.arguments = updateArguments(request);
    run.commandLine = updateCommandLine(request);
    run.hidden = false;
    run.cap = kStartProgramCap;
    return run;
}

Message updateProgramNotStarted(const std::string& program, const std::string& reason)
{
    return Message{{Text::UpdateProgramNotStarted, program + ": " + reason}};
}

std::optional<Message> updateProgramEnd(int exitCode, bool crashed)
{
    if (crashed) return Message{{Text::UpdateProgramCrashed}};
    if (exitCode == 0) return std::nullopt;
    return Message{{Text::UpdateExitCode, std::to_string(exitCode)}};
}

} // namespace tessera
