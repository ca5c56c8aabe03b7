// The integer conversion every number read from a file goes through.
#include <cstddef>
#include <cstdint>

#include "core/base/int_conversion.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = tessera::fuzzing::asText(data, size);
    (void)tessera::tryStrToInt(text);
    (void)tessera::tryStrToInt64(text);
    return 0;
}
