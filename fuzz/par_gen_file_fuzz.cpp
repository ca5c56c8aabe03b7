// ParGen.xml: loaded by the settings window, checked by tessera-cli check.
#include <cstddef>
#include <cstdint>

#include "core/language/string_table.h"
#include "core/settings/par_gen_file.h"
#include "core/settings/stored_par_gen_check.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    static const StringTable texts;
    const auto file = fuzzing::writeScratchFile("ParGen.xml", fuzzing::asText(data, size));
    (void)loadParGen(file);
    (void)storedParGenProblems(file, texts);
    return 0;
}
