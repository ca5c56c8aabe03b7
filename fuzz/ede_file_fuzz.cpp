// An EDE file of a BACnet device, as the import window reads it.
#include <cstddef>
#include <cstdint>

#include "core/ede/ede_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)tessera::readEdeBytes(tessera::fuzzing::asText(data, size));
    return 0;
}
