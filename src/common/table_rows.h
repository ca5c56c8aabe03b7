#pragma once

#include <cstddef>
#include <span>

#include <pugixml.hpp>

#include "common/text_table.h"
#include "common/xml_file.h"

namespace tessera {

// Appends one "row" element per row in use (the first rowCount rows) to
// section, with every stored column as an attribute, in column order, the
// text exactly as typed.
void writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns, const TextTable& table,
               std::size_t rowCount);

// The same for the given rows, in the order given (a table with gaps stored without them).
void writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns, const TextTable& table,
               std::span<const std::size_t> rows);

} // namespace tessera
