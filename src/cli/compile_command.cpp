#include "cli/compile_command.h"

#include <filesystem>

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
        return 1;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments.front());
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli compile: " << arguments.front() << " is not a configuration folder\n";
        return 1;
    }

    const ConfigurationFiles files = ConfigurationFiles::in(folder);
    const CompileResult result = compileBanks(files);
    if (!result.compiled()) {
        err << "tessera-cli compile: " << formatIoError(*result.error) << "\nNo bank file was written.\n";
        return kUnreadableFile;
    }
    if (IoResult saved = saveBanks(result, files); !saved) {
        err << "tessera-cli compile: cannot write " << formatIoError(saved.error()) << '\n';
        return kWriteFailed;
    }

    out << "bank type: " << result.bankType << '\n'
        << "CAN frames: " << result.canFrameCount << '\n'
        << "BACnet requests: " << result.bacnetRequestCount << '\n'
        << "wrote " << utf8FromPath(files.binFolder / "bank1.bin") << " (" << result.bank1.size() << " bytes) and "
        << utf8FromPath(files.binFolder / "bank2.bin") << " (" << result.bank2.size() << " bytes)\n";
    const StringTable texts;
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
            "compiles the configuration folder DIR into DIR/bin/bank1.bin and DIR/bin/bank2.bin", run};
}

} // namespace tessera::cli
