#pragma once

#include <filesystem>
#include <optional>

#include "core/base/io_error.h"

namespace tessera {

// A file of the program's own fixed name (ParGen.xml, bin, bank1.bin) as it
// stands in its folder: a folder copied from Windows may spell it
// BACNET_MASTER_ACCESS.XML, which a system whose names are case-sensitive
// takes for another name.
struct FoundName {
    // The entry whose name equals the asked one without regard to ASCII
    // letter case ; the asked path when there is none
    // or the folder cannot be listed.
    std::filesystem::path path;
    // Two entries whose names differ only in letter case: which one is meant
    // is not for the program to guess. Names both.
    std::optional<IoError> clash;
};

FoundName findNameInAnyCase(const std::filesystem::path& path);

} // namespace tessera
