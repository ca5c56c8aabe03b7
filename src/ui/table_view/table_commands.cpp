#include "ui/table_view/table_commands.h"

#include "ui/table_view/text_table_model.h"

namespace tessera {
namespace {

std::vector<std::string> rowTexts(const TextTable& table, std::size_t row)
{
    std::vector<std::string> texts;
    for (std::size_t column = 0; column < table.columnCount(); ++column) texts.push_back(table.cell(row, column));
    return texts;
}

// The row number column keeps its text: only data cells move.
void restoreRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row,
                const std::vector<std::string>& texts)
{
    for (std::size_t column = 0; column < texts.size(); ++column) {
        if (isDataColumn(columns[column])) table.setCell(row, column, texts[column]);
    }
}

} // namespace

SetCellsCommand::SetCellsCommand(TextTableModel& model, std::vector<CellChange> changes, const QString& description)
    : QUndoCommand(description), model_(model), after_(std::move(changes))
{
    before_.reserve(after_.size());
    for (const CellChange& change : after_) {
        before_.push_back({change.row, change.column, model.table().cell(change.row, change.column)});
    }
}

void SetCellsCommand::redo()
{
    model_.applyChanges(after_);
}

void SetCellsCommand::undo()
{
    model_.applyChanges(before_);
}

InsertRowCommand::InsertRowCommand(TextTableModel& model, std::size_t row) : model_(model), row_(row)
{
}

void InsertRowCommand::redo()
{
    model_.changeRowsFrom(row_, [this](TextTable& table) {
        lostRow_ = rowTexts(table, table.rowCount() - 1);
        insertRow(table, model_.columns(), row_);
    });
}

void InsertRowCommand::undo()
{
    model_.changeRowsFrom(row_, [this](TextTable& table) {
        deleteRow(table, model_.columns(), row_);
        restoreRow(table, model_.columns(), table.rowCount() - 1, lostRow_);
    });
}

DeleteRowCommand::DeleteRowCommand(TextTableModel& model, std::size_t row) : model_(model), row_(row)
{
}

void DeleteRowCommand::redo()
{
    model_.changeRowsFrom(row_, [this](TextTable& table) {
        deletedRow_ = rowTexts(table, row_);
        deleteRow(table, model_.columns(), row_);
    });
}

void DeleteRowCommand::undo()
{
    model_.changeRowsFrom(row_, [this](TextTable& table) {
        insertRow(table, model_.columns(), row_);
        restoreRow(table, model_.columns(), row_, deletedRow_);
    });
}

} // namespace tessera
