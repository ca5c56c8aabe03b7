// tessera-cli dump on bank images of any content: bank 1 is the input padded
// with zeros to its size, bank 2 the input's whole requests.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/image/bank_compiler.h"
#include "core/image/bank_dump.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    std::vector<std::uint8_t> bank1(data, data + std::min(size, kBank1Size));
    bank1.resize(kBank1Size);
    (void)dumpBank1(bank1);
    const std::size_t bank2Size = std::min(size, kBank2MaxSize) / 48 * 48;
    if (bankKindBySize(bank2Size) == BankKind::Bank2) (void)dumpBank2({data, bank2Size});
    return 0;
}
