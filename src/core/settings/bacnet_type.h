#pragma once

#include <filesystem>
#include <optional>

namespace tessera {

// The BACnet type as the BACnet access window reads it at every showing: the
// text of BACnet_Master_Type in ParGen.xml as an integer, whatever its range
// (0 BACnet/IP, 1 MS/TP; a text that is not an integer gives 0). nullopt when
// the file is missing or unreadable or holds no such element: the window then
// asks the user to set the BACnet type and works with BACnet/IP.
std::optional<int> readBacnetType(const std::filesystem::path& parGenFile);

} // namespace tessera
