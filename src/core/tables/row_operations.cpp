#include "core/tables/row_operations.h"

#include "core/base/text.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

void copyRowCells(TextTable& table, std::span<const ColumnSpec> columns, std::size_t from, std::size_t to)
{
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (isDataColumn(columns[column])) table.setCell(to, column, table.cell(from, column));
    }
}

void emptyRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row)
{
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (isDataColumn(columns[column])) table.setCell(row, column, {});
    }
}

} // namespace

void insertRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row)
{
    if (row >= table.rowCount()) return;
    for (std::size_t i = table.rowCount() - 1; i > row; --i) copyRowCells(table, columns, i - 1, i);
    emptyRow(table, columns, row);
}

void deleteRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row)
{
    if (row >= table.rowCount()) return;
    for (std::size_t i = row; i + 1 < table.rowCount(); ++i) copyRowCells(table, columns, i + 1, i);
    emptyRow(table, columns, table.rowCount() - 1);
}

void copyRow(const TextTable& table, std::span<const std::size_t> visibleColumns, std::size_t row,
             RowClipboard& clipboard)
{
    clipboard.cells.clear();
    for (std::size_t column : visibleColumns) clipboard.cells.push_back(table.cell(row, column));
}

bool rowHoldsData(const TextTable& table, std::span<const ColumnSpec> columns,
                  std::span<const std::size_t> visibleColumns, std::size_t row)
{
    for (std::size_t column : visibleColumns) {
        if (columns[column].editor == EditorKind::CheckBox) continue;
        if (!trimView(table.cell(row, column)).empty()) return true;
    }
    return false;
}

RowPasteDecision decideRowPaste(const TextTable& table, std::span<const ColumnSpec> columns,
                                std::span<const std::size_t> visibleColumns, std::size_t row, bool copied,
                                const RowClipboard& clipboard)
{
    using Action = RowPasteDecision::Action;
    if (!copied) return {Action::Refuse, Text::CopyRowFirst};
    if (clipboard.cells.size() != visibleColumns.size()) return {Action::Refuse, Text::CopiedRowDoesNotFit};
    if (rowHoldsData(table, columns, visibleColumns, row)) return {Action::AskFirst, Text::RowAlreadyUsed};
    return {Action::Paste, Text::Begin};
}

std::vector<CellChange> pastedRow(std::span<const std::size_t> visibleColumns, std::size_t row,
                                  const RowClipboard& clipboard)
{
    std::vector<CellChange> changes;
    for (std::size_t i = 0; i < visibleColumns.size() && i < clipboard.cells.size(); ++i) {
        changes.push_back({row, visibleColumns[i], clipboard.cells[i]});
    }
    return changes;
}

} // namespace tessera
