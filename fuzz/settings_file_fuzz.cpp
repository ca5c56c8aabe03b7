// The program's remembered settings (Tessera.xml), read at every start.
#include <cstddef>
#include <cstdint>

#include "core/session/settings_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    (void)readSettingsFile(fuzzing::writeScratchFile("Tessera.xml", fuzzing::asText(data, size)));
    return 0;
}
