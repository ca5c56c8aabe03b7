#include "core/tables/stored_rows.h"

namespace tessera {

pugi::xml_node storedSection(const pugi::xml_document& document, const StoredTableDescriptor& table)
{
    const pugi::xml_node root = firstNode(document);
    return table.sectionName.empty() ? root : childElement(root, table.sectionName);
}

RowsFromFile readStoredTable(pugi::xml_node section, const StoredTableDescriptor& table, TextTable& rows)
{
    RowsFromFile read;
    read.duplicate = readStoredRows(section, table, [&](std::uint32_t, const RowAttributes& cells) {
        if (read.filled == rows.rowCount()) {
            ++read.beyond;
            return;
        }
        const std::size_t row = read.filled++;
        std::uint32_t missing = 0;
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const ColumnSpec& columnSpec = table.columns[column];
            if (!columnSpec.attribute) continue;
            if (const auto value = cells.get(column)) {
                rows.setCell(row, column, std::string(*value));
                continue;
            }
            missing |= std::uint32_t{1} << column;
            // A text that depends on the cells read before this one.
            const std::string_view shown =
                columnSpec.missingTextFor ? columnSpec.missingTextFor(rows, row) : columnSpec.missingText;
            rows.setCell(row, column, std::string(shown));
        }
        read.missing.push_back(missing);
    });
    return read;
}

} // namespace tessera
