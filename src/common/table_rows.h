#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include <pugixml.hpp>

#include "common/text_table.h"
#include "common/xml_file.h"

namespace tessera {

struct RowsRead {
    // Rows filled from the file, from the first row on.
    std::size_t rows = 0;
    // Row elements past the table's last row: the file holds them, the table has no room.
    std::size_t beyond = 0;
    // The first row that holds an attribute twice: the file is not
    // well-formed XML (see AttributeCheck).
    std::optional<DuplicateAttribute> duplicate;
};

// The shared row loop of the table files: every element child of section is
// a row (whatever its name; comments and text are not), filling the table's
// rows from the first. Each attribute is looked up by name on its own; a
// missing one gives its column's missing text. Rows the file does not reach
// keep what the table holds (its reset state). Finds a row that holds an
// attribute twice, beyond the table too.
RowsRead readRows(pugi::xml_node section, std::span<const ColumnSpec> columns, TextTable& table);

// Appends one "row" element per row in use (the first rowCount rows) to
// section, with every stored column as an attribute, in column order, the
// text exactly as typed.
void writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns, const TextTable& table,
               std::size_t rowCount);

// The same for the given rows, in the order given (a table with gaps stored without them).
void writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns, const TextTable& table,
               std::span<const std::size_t> rows);

} // namespace tessera
