#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/can_bus/bus_statistics.h"
#include "core/tables/imported_rows.h"

namespace tessera {

// The receive row of an identifier heard on the bus, before its data bytes
// have places in the exchange memory (addImportedRows places them, all of
// them together and in frame order): Enable "Y", CobID in hexadecimal
// ("0x181", "0x18FF5001"), Type from its format, Dimension its DLC, TimeOut
// "0" (a period measured over a short while says too little to time out on),
// Byte1 .. Byte8 "None" until placed, the Mnemonic given. None for a remote
// request or a frame without data bytes: a receive frame carries 1 to 8.
std::optional<ImportedRow> seenFrameRow(const IdentifierSeen& seen, std::string_view mnemonic, std::size_t source);

} // namespace tessera
