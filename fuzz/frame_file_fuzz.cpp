// Both CAN frame files: loaded by their windows, checked by tessera-cli check.
#include <cstddef>
#include <cstdint>

#include "core/can/frame_file.h"
#include "core/can/frame_tables.h"
#include "core/can/stored_frame_check.h"
#include "core/language/string_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    static const StringTable texts;
    const auto file = fuzzing::writeScratchFile("CAN_Frames.xml", fuzzing::asText(data, size));
    for (StoredTable kind : {StoredTable::CanReceive, StoredTable::CanTransmit}) {
        (void)loadFrameTable(file, kind);
        (void)storedFrameProblems(file, kind, texts);
    }
    return 0;
}
