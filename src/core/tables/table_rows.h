#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include <pugixml.hpp>

#include "core/base/xml_file.h"
#include "core/tables/text_table.h"

namespace tessera {

// Appends one "row" element per given row (the rows in use), in the order
// given (a table with gaps is stored without them), to section, with every
// stored column as an attribute, in column order, the text exactly as typed.
// A cell no file can keep stops it before anything is appended: the reason
// names the row (as the window numbers it) and the column.
std::optional<std::string> writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns,
                                     const TextTable& table, std::span<const std::size_t> rows);

} // namespace tessera
