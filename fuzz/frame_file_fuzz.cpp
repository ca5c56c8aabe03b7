// Both CAN frame files: loaded by their windows, checked by tessera-cli check.
#include <cstddef>
#include <cstdint>

#include "can/frame_file.h"
#include "can/frame_tables.h"
#include "can/stored_frame_check.h"
#include "fuzz_input.h"
#include "language/string_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tessera;
    static const StringTable texts;
    const auto file = fuzzing::writeScratchFile("CAN_Frames.xml", fuzzing::asText(data, size));
    for (FrameTable kind : {FrameTable::Receive, FrameTable::Transmit}) {
        (void)loadFrameTable(file, kind);
        (void)storedFrameProblems(file, kind, texts);
    }
    return 0;
}
