#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <QAbstractTableModel>
#include <QStringList>
#include <QUndoStack>

#include "core/tables/row_operations.h"
#include "core/tables/text_table.h"

namespace tessera {

// The message of the row's check on the cell that failed it (an empty
// value for any other cell): the delegates mark such a cell.
inline constexpr int kProblemRole = Qt::UserRole + 1;

// What the check of OK finds wrong with a row: the cell to mark and the message.
struct RowProblem {
    std::size_t column = 0;
    QString message;

    bool operator==(const RowProblem&) const = default;
};

// The one model behind an editing table: a TextTable of text cells shown as
// they were typed. Its columns are the table's data columns (every column but
// the row number, which is the vertical header); check-box columns answer
// Qt::CheckStateRole and store "Y"/"N". Every change the user makes goes
// through the undo stack, so each one can be undone.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextTableModel(std::span<const ColumnSpec> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of the user: one undoable step, none when the text stays the same.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    std::span<const ColumnSpec> columns() const { return columns_; }
    const TextTable& table() const { return table_; }
    // The table column of a model column, and back (-1 for the row number).
    std::size_t tableColumn(int modelColumn) const { return dataColumns_[static_cast<std::size_t>(modelColumn)]; }
    int modelColumn(std::size_t tableColumn) const;
    const ColumnSpec& columnSpec(int modelColumn) const { return columns_[tableColumn(modelColumn)]; }

    // New content, as a window shows its file: the undo history starts again.
    void setTable(TextTable table);

    // Title and hint of each table column (the row number's title included), in the current language.
    void setHeaderTexts(QStringList titles, QStringList hints);
    void setColumnTitle(std::size_t tableColumn, const QString& title);
    QString columnTitle(std::size_t tableColumn) const;

    // A hint for a single cell (an empty text for none).
    using CellHint = std::function<QString(const TextTable& table, std::size_t row, std::size_t column)>;
    void setCellHint(CellHint hint) { cellHint_ = std::move(hint); }
    // The hint of a cell: its own, else its column's; empty for none.
    QString cellHintText(std::size_t row, std::size_t column) const;

    // The problem a live check found in a row, or none; the failing cell shows
    // it (kProblemRole, and as its tooltip).
    void setRowProblem(std::size_t row, std::optional<RowProblem> problem);
    const std::optional<RowProblem>& rowProblem(std::size_t row) const;

    // A check-box column whose empty text is neither ticked nor cleared (the
    // Enable of a row that Insert Row emptied): shown partly ticked, with
    // `tooltip` ("not set").
    void setNotSetColumn(std::size_t tableColumn) { notSetColumn_ = tableColumn; }
    void setNotSetToolTip(const QString& tooltip) { notSetToolTip_ = tooltip; }

    QUndoStack& undoStack() { return *history_; }
    const QUndoStack& undoStack() const { return *history_; }
    // The edits of this model go into other's history from now on: tables a
    // window shows side by side share one history of edits.
    void shareHistoryOf(TextTableModel& other) { history_ = other.history_; }
    // Edits since the content was set that are not undone.
    bool hasUnsavedEdits() const { return !history_->isClean(); }

    // One undoable step of cell changes; nothing when changes is empty.
    void editCells(std::vector<CellChange> changes, const QString& description);

    // What a window refuses of the user's edits: it gets every edit's
    // changes and returns those that may go ahead (telling the user why not).
    using EditFilter = std::function<std::vector<CellChange>(std::vector<CellChange> changes)>;
    void setEditFilter(EditFilter filter) { editFilter_ = std::move(filter); }

    // For the undo commands: changes the cells or runs a row operation and
    // tells the views, without a step of its own.
    void applyChanges(const std::vector<CellChange>& changes);
    void changeRowsFrom(std::size_t firstRow, const std::function<void(TextTable&)>& change);

private:
    // A valid index of this model (views and testers also ask with invalid ones).
    bool holds(const QModelIndex& index) const;

    std::span<const ColumnSpec> columns_;
    std::vector<std::size_t> dataColumns_;
    std::optional<std::size_t> rowNumberColumn_;
    TextTable table_;
    QStringList titles_;
    QStringList hints_;
    CellHint cellHint_;
    std::vector<std::optional<RowProblem>> problems_;
    std::optional<std::size_t> notSetColumn_;
    QString notSetToolTip_;
    EditFilter editFilter_;
    QUndoStack ownHistory_;
    QUndoStack* history_ = &ownHistory_;
};

} // namespace tessera
