// BACnet_Master_Access.xml: loaded by the BACnet access window, checked by
// tessera-cli check (with no ParGen.xml beside it: the default BACnet type).
#include <cstddef>
#include <cstdint>

#include "core/bacnet/request_file.h"
#include "core/bacnet/stored_request_check.h"
#include "core/language/string_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    static const StringTable texts;
    const auto file = fuzzing::writeScratchFile("BACnet_Master_Access.xml", fuzzing::asText(data, size));
    (void)loadRequestTables(file);
    (void)storedRequestProblems(file, fuzzing::scratchFolder() / "ParGen.xml", texts);
    return 0;
}
