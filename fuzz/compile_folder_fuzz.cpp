// tessera-cli check and the compiler on a configuration folder whose four
// files are the input's parts between NUL bytes: ParGen.xml,
// BACnet_Master_Access.xml, CAN_Receive_Frames.xml, CAN_Send_Frames.xml.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "cli/cli_command.h"
#include "core/image/bank_compiler.h"
#include "core/image/bank_dump.h"
#include "core/platform/paths.h"
#include "core/tables/configuration_files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    const auto parts = fuzzing::splitAtNul(fuzzing::asText(data, size), 4);
    const ConfigurationFiles files = ConfigurationFiles::in(fuzzing::scratchFolder());
    fuzzing::writeScratchFile(files.parGen.filename().string(), parts[0]);
    fuzzing::writeScratchFile(files.bacnetAccess.filename().string(), parts[1]);
    fuzzing::writeScratchFile(files.canReceive.filename().string(), parts[2]);
    fuzzing::writeScratchFile(files.canSend.filename().string(), parts[3]);

    std::ostringstream out;
    std::ostringstream err;
    (void)cli::runCli({"check", utf8FromPath(files.folder)}, out, err);

    const CompileResult result = compileBanks(files);
    if (result.compiled()) {
        (void)dumpBank1(result.bank1);
        (void)dumpBank2(result.bank2);
    }
    return 0;
}
