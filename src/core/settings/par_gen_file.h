#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/io_error.h"
#include "core/base/xml_file.h"
#include "core/settings/par_gen.h"

namespace tessera {

inline constexpr std::string_view kParGenRootName = "Par_Gen";

struct ParGenLoad {
    // The defaults when the file is missing or unreadable.
    ParGen record;
    // Loaded, Missing (silently the defaults) or Malformed.
    XmlLoadStatus status = XmlLoadStatus::Missing;
    // For an unreadable file: the file and the parser's (or the system's) reason.
    std::optional<IoError> error;
    // The BACnet type as the compiler takes it for the bank type: the stored
    // integer whatever its range (the record falls back to BACnet/IP for one
    // outside the list), 0 when missing or not a number.
    std::int32_t bankType = 0;

    bool malformed() const { return status == XmlLoadStatus::Malformed; }
};

// Reads ParGen.xml. The root is the document's first node, whatever its name;
// each value is looked up by its element name, a missing element takes its
// default, a list index that is not a number or lies outside its list takes
// the list's default, and the gateway flag is on only for the text "1".
ParGenLoad loadParGen(const std::filesystem::path& file);

// The 25 values in the order they are written, each as its element name and
// stored text.
std::vector<std::pair<std::string_view, std::string>> parGenElements(const ParGen& record);

// Writes ParGen.xml whole and atomically; a failed write leaves the old file
// untouched. Call only after the record passed its check.
IoResult saveParGen(const std::filesystem::path& file, const ParGen& record);

} // namespace tessera
