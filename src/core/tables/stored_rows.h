#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "core/base/xml_file.h"
#include "core/tables/row_attributes.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The element of a stored table's parsed file that holds its rows: the root
// (the document's first node) or the root's child element of the table's
// section name. Empty when the file has no such section: no rows.
pugi::xml_node storedSection(const pugi::xml_document& document, const StoredTableDescriptor& table);

// The one reader of stored rows, for everyone who reads a table file: calls
// visit(number, cells) for every row of the section in file order. A row is
// any element child, whatever its name (comments and text are not rows),
// numbered from 1 as the windows number the rows; its cells are looked up by
// the column's attribute names, a missing attribute distinguishable from an
// empty one. Returns the first element, the section's own included, that
// holds an attribute twice: such a file is not well-formed.
template <typename Visit>
std::optional<DuplicateAttribute> readStoredRows(pugi::xml_node section, const StoredTableDescriptor& table,
                                                 Visit&& visit)
{
    std::optional<DuplicateAttribute> duplicate;
    // The root's attributes are the loader's to check; a section's are ours.
    if (!table.sectionName.empty()) {
        if (const char* twice = duplicateAttribute(section)) duplicate = DuplicateAttribute{section, twice};
    }
    std::uint32_t number = 0;
    for (pugi::xml_node node = section.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        const RowAttributes cells(node, table.attributeNames);
        if (cells.duplicate() && !duplicate) duplicate = DuplicateAttribute{node, cells.duplicate()};
        visit(++number, cells);
    }
    return duplicate;
}

// What a window's table took from a file.
struct RowsFromFile {
    // Rows filled from the file, from the first row on.
    std::size_t filled = 0;
    // Rows of the file past the table's last row: the table has no room for them.
    std::size_t beyond = 0;
    // For each filled row, a bit per column whose attribute the row lacks.
    std::vector<std::uint32_t> missing;
    std::optional<DuplicateAttribute> duplicate;
};

// Fills a window's table (its reset rows) with the section's rows: each cell
// the attribute's text as it stands, or for a missing attribute the text its
// column shows for one.
RowsFromFile readStoredTable(pugi::xml_node section, const StoredTableDescriptor& table, TextTable& rows);

} // namespace tessera
