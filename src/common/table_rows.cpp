#include "common/table_rows.h"

namespace tessera {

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
