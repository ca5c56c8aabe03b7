#include "core/tables/table_rows.h"

#include "core/base/xml_file.h"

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

std::optional<std::string> writeRows(pugi::xml_node section, std::span<const ColumnSpec> columns,
                                     const TextTable& table, std::span<const std::size_t> rows)
{
    for (std::size_t row : rows) {
        for (std::size_t column = 0; column < columns.size() && row < table.rowCount(); ++column) {
            if (!columns[column].attribute) continue;
            const std::string where = "row " + std::to_string(row + 1) + ", " + columns[column].attribute;
            if (auto reason = unkeepableTextReason(where, table.cell(row, column))) return reason;
        }
    }
    for (std::size_t row : rows) {
        if (row < table.rowCount()) writeRow(section, columns, table, row);
    }
    return std::nullopt;
}

} // namespace tessera
