#include "cli/compile_command.h"

#include <filesystem>

#include "cli/exit_codes.h"
#include "common/paths.h"
#include "image/bank_compiler.h"
#include "language/string_table.h"

namespace tessera::cli {
namespace {

enum ExitCode { kOk = 0, kWriteFailed = 1, kUnreadableFile = 2, kBadBankType = 3 };

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() != 1) {
        err << "usage: tessera-cli compile DIR\n";
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments.front());
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli compile: " << arguments.front() << " is not a configuration folder\n";
        return kNoSuchFolder;
    }

    const ConfigurationFiles files = ConfigurationFiles::in(folder);
    const CompileResult result = compileBanks(files);
    if (!result.compiled()) {
        err << "tessera-cli compile: " << formatIoError(*result.error) << "\nNo bank file was written.\n";
        return kUnreadableFile;
    }
    const StringTable texts;
    if (const BanksSaved saved = saveBanks(result, files); !saved.ok()) {
        err << "tessera-cli compile: " << (saved.bank1Replaced ? "" : "cannot write ")
            << formatMessage(saveFailureMessage(saved), texts) << '\n';
        return kWriteFailed;
    }

    out << "bank type: " << result.bankType << '\n'
        << "CAN frames: " << result.canFrameCount << '\n'
        << "BACnet requests: " << result.bacnetRequestCount << '\n'
        << "wrote " << utf8FromPath(files.binFolder / "bank1.bin") << " (" << result.bank1.size() << " bytes) and "
        << utf8FromPath(files.binFolder / "bank2.bin") << " (" << result.bank2.size() << " bytes)\n";
    // The defaults are what a new configuration compiles to, but "compile
    // PROJECTS" by mistake gives them too.
    if (result.filesFound == 0) {
        err << "warning: none of the configuration files (ParGen.xml, BACnet_Master_Access.xml, "
               "CAN_Receive_Frames.xml, CAN_Send_Frames.xml) exists in "
            << utf8FromPath(folder) << "; the banks hold the defaults\n";
    }
    for (const Message& warning : ignoredWarnings(result)) err << "warning: " << formatMessage(warning, texts) << '\n';

    if (!result.bankTypeValid()) {
        err << texts.text(Text::BanksError) << '\n';
        return kBadBankType;
    }
    return kOk;
}

} // namespace

Command compileCommand()
{
    return {"compile", "compile DIR",
            "compiles the configuration folder DIR into DIR/bin/bank1.bin and DIR/bin/bank2.bin", run,
            "0 written (bank type 0 to 2), 1 a bank file could not be written, 2 a configuration file cannot be "
            "read (nothing written), 3 bank type outside 0 to 2 (files written), 66 DIR is not a folder"};
}

} // namespace tessera::cli
