// A language file (.lng) as the program reads it at start and on a change of language.
#include <cstddef>
#include <cstdint>

#include "core/language/language_file.h"
#include "core/language/string_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    const auto file = fuzzing::writeScratchFile("Fuzz.lng", fuzzing::asText(data, size));
    StringTable table;
    (void)readLngFile(table, file);
    return 0;
}
