#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/can/frame_tables.h"

namespace tessera {

class StringTable;

// What the frame window would tell about a stored frame file, in its order:
// the parser's reason for an unreadable file (and nothing more); else the rows
// beyond the table's 512, then the first failed check of the rows the
// compiler takes (every row of the file, CobID or not). A missing file is an
// empty table and has no problem.
std::vector<std::string> storedFrameProblems(const std::filesystem::path& file, StoredTable kind,
                                             const StringTable& texts);

} // namespace tessera
