// BACnet_Master_Access.xml as the BACnet access window loads it.
#include <cstddef>
#include <cstdint>

#include "bacnet/request_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    (void)loadRequestTables(fuzzing::writeScratchFile("BACnet_Master_Access.xml", fuzzing::asText(data, size)));
    return 0;
}
