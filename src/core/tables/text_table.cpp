#include "core/tables/text_table.h"

#include "core/base/text.h"

namespace tessera {

TextTable makeTable(std::span<const ColumnSpec> columns, std::size_t rowCount)
{
    TextTable table(rowCount, columns.size());
    for (std::size_t row = 0; row < rowCount; ++row) resetRow(table, columns, row);
    return table;
}

void resetRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row)
{
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const ColumnSpec& columnSpec = columns[column];
        table.setCell(row, column,
                      columnSpec.editor == EditorKind::RowNumber ? std::to_string(row + 1)
                                                                 : std::string(columnSpec.resetText));
    }
}

std::size_t rowsInUse(const TextTable& table, std::size_t keyColumn)
{
    std::size_t rows = 0;
    while (rows < table.rowCount() && !trimView(table.cell(rows, keyColumn)).empty()) ++rows;
    return rows;
}

std::vector<std::size_t> usedRows(const TextTable& table, std::size_t keyColumn)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        if (!trimView(table.cell(row, keyColumn)).empty()) rows.push_back(row);
    }
    return rows;
}

bool hasGapsBetweenRowsInUse(const TextTable& table, std::size_t keyColumn)
{
    return usedRows(table, keyColumn).size() != rowsInUse(table, keyColumn);
}

std::vector<std::size_t> visibleDataColumns(std::span<const ColumnSpec> columns)
{
    std::vector<std::size_t> visible;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (isDataColumn(columns[column]) && !columns[column].hidden) visible.push_back(column);
    }
    return visible;
}

} // namespace tessera
