#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessera {

class StringTable;

// Every problem of a stored ParGen.xml as the window would report it: the
// parser's message for an unreadable file, otherwise the message of each
// failed check in order, then a BACnet type the compiler would give as a bank
// type outside 0 to 2. A missing file holds the defaults and has none.
std::vector<std::string> storedParGenProblems(const std::filesystem::path& file, const StringTable& texts);

} // namespace tessera
