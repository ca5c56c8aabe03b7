// The address parsers of the settings and the update window.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/base/ip_parsers.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = tessera::fuzzing::asText(data, size);
    (void)tessera::parseIpPort(text);
    std::array<std::uint8_t, 4> bytes{};
    (void)tessera::parseIp(text, bytes);
    return 0;
}
