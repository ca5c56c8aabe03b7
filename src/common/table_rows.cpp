#include "common/table_rows.h"

#include <vector>

#include "common/row_attributes.h"
#include "common/text.h"

namespace tessera {

RowsRead readRows(pugi::xml_node section, std::span<const ColumnSpec> columns, TextTable& table)
{
    std::vector<const char*> names;
    for (const ColumnSpec& columnSpec : columns) names.push_back(columnSpec.attribute);

    RowsRead read;
    for (pugi::xml_node node = section.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        if (read.rows == table.rowCount()) {
            ++read.beyond;
            if (const char* name = read.duplicate ? nullptr : duplicateAttribute(node)) {
                read.duplicate = DuplicateAttribute{node, name};
            }
            continue;
        }
        const RowAttributes row(node, names);
        if (row.duplicate() && !read.duplicate) read.duplicate = DuplicateAttribute{node, row.duplicate()};
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const ColumnSpec& columnSpec = columns[column];
            if (!columnSpec.attribute) continue;
            if (const auto value = row.get(column)) {
                table.setCell(read.rows, column, std::string(*value));
            } else {
                const std::string_view missing =
                    columnSpec.missingTextFor ? columnSpec.missingTextFor(table, read.rows) : columnSpec.missingText;
                table.setCell(read.rows, column, std::string(missing));
            }
        }
        ++read.rows;
    }
    return read;
}

namespace {

void writeRow(pugi::xml_node section, std::span<const ColumnSpec> columns, const TextTable& table, std::size_t row)
{
    pugi::xml_node element = section.append_child("row");
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].attribute) {
            element.append_attribute(columns[column].attribute).set_value(table.cell(row, column).c_str());
        }
    }
}

} // namespace

void writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns, const TextTable& table,
               std::size_t rowCount)
{
    for (std::size_t row = 0; row < rowCount && row < table.rowCount(); ++row) writeRow(section, columns, table, row);
}

void writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns, const TextTable& table,
               std::span<const std::size_t> rows)
{
    for (std::size_t row : rows) {
        if (row < table.rowCount()) writeRow(section, columns, table, row);
    }
}

} // namespace tessera
