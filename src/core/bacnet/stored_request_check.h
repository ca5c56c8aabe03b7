#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessera {

class StringTable;

// What the BACnet access window would tell about a stored
// BACnet_Master_Access.xml, in its order: Text::SelectBacnetType when
// ParGen.xml gives no BACnet type (the check then takes BACnet/IP); the
// parser's reason for an unreadable file (and nothing more); else the rows of
// each section beyond the table's 512, then the first failed check of the rows
// the compiler takes (every row of the file, key cell or not). A missing file
// holds no requests and has no problem.
std::vector<std::string> storedRequestProblems(const std::filesystem::path& file,
                                               const std::filesystem::path& parGenFile, const StringTable& texts);

} // namespace tessera
