#include "ui/table_view/text_table_model.h"

#include <algorithm>
#include <utility>

#include "ui/table_view/table_commands.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

bool isChecked(const std::string& text)
{
    return text == "Y";
}

} // namespace

TextTableModel::TextTableModel(std::span<const ColumnSpec> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(columns), table_(makeTable(columns, 0))
{
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (isDataColumn(columns[column])) {
            dataColumns_.push_back(column);
        } else if (!rowNumberColumn_) {
            rowNumberColumn_ = column;
        }
    }
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.rowCount());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(dataColumns_.size());
}

bool TextTableModel::holds(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

int TextTableModel::modelColumn(std::size_t tableColumn) const
{
    const auto found = std::find(dataColumns_.begin(), dataColumns_.end(), tableColumn);
    return found == dataColumns_.end() ? -1 : static_cast<int>(found - dataColumns_.begin());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!holds(index)) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const std::size_t column = tableColumn(index.column());
    const std::string& text = table_.cell(row, column);
    const EditorKind editor = columns_[column].editor;
    const bool checkBox = editor == EditorKind::CheckBox || editor == EditorKind::ReadOnlyCheckBox;
    switch (role) {
    case Qt::DisplayRole:
        // A check box shows its state; only a text other than Y or N (from a
        // hand-edited file) shows as text, so the user sees what is stored.
        if (checkBox && (text.empty() || text == "Y" || text == "N")) return QString();
        return qText(text);
    case Qt::EditRole:
        return qText(text);
    case Qt::CheckStateRole:
        if (!checkBox) return {};
        if (text.empty() && notSetColumn_ == column) return Qt::PartiallyChecked;
        return isChecked(text) ? Qt::Checked : Qt::Unchecked;
    case kProblemRole:
        if (const auto& problem = problems_[row]; problem && problem->column == column) return problem->message;
        return {};
    case Qt::ToolTipRole: {
        if (const auto& problem = problems_[row]; problem && problem->column == column) {
            return plainToolTip(problem->message);
        }
        if (checkBox && text.empty() && notSetColumn_ == column) return plainToolTip(notSetToolTip_);
        if (cellHint_) {
            const QString hint = cellHint_(table_, row, column);
            if (!hint.isEmpty()) return plainToolTip(hint);
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole || section < 0 || section >= rowCount()) return {};
        if (rowNumberColumn_) return qText(table_.cell(static_cast<std::size_t>(section), *rowNumberColumn_));
        return section + 1;
    }
    if (section < 0 || section >= columnCount()) return {};
    const auto column = static_cast<qsizetype>(tableColumn(section));
    if (role == Qt::DisplayRole) return column < titles_.size() ? titles_[column] : QString();
    if (role == Qt::ToolTipRole && column < hints_.size() && !hints_[column].isEmpty()) {
        return plainToolTip(hints_[column]);
    }
    return {};
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const
{
    if (!holds(index)) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (columnSpec(index.column()).editor) {
    case EditorKind::Text:
    case EditorKind::TextCombo:
    case EditorKind::ListCombo:
        return flags | Qt::ItemIsEditable;
    case EditorKind::CheckBox:
        return flags | Qt::ItemIsUserCheckable;
    case EditorKind::RowNumber:
    case EditorKind::ReadOnly:
    case EditorKind::ReadOnlyCheckBox:
        break;
    }
    return flags;
}

bool TextTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!holds(index)) return false;
    const Qt::ItemFlags itemFlags = flags(index);
    std::string text;
    if (role == Qt::CheckStateRole && itemFlags.testFlag(Qt::ItemIsUserCheckable)) {
        // One character: GCC 12 warns falsely on assigning a literal here.
        text.assign(1, value.toInt() == Qt::Checked ? 'Y' : 'N');
    } else if (role == Qt::EditRole && itemFlags.testFlag(Qt::ItemIsEditable)) {
        text = value.toString().toStdString();
    } else {
        return false;
    }
    const auto row = static_cast<std::size_t>(index.row());
    const std::size_t column = tableColumn(index.column());
    if (table_.cell(row, column) != text) editCells({{row, column, std::move(text)}}, {});
    return true;
}

void TextTableModel::setTable(TextTable table)
{
    beginResetModel();
    table_ = std::move(table);
    problems_.assign(table_.rowCount(), std::nullopt);
    endResetModel();
    history_->clear();
}

QString TextTableModel::cellHintText(std::size_t row, std::size_t column) const
{
    if (row < table_.rowCount() && cellHint_) {
        if (QString hint = cellHint_(table_, row, column); !hint.isEmpty()) return hint;
    }
    const auto at = static_cast<qsizetype>(column);
    return at < hints_.size() ? hints_[at] : QString();
}

void TextTableModel::setRowProblem(std::size_t row, std::optional<RowProblem> problem)
{
    if (row >= problems_.size() || problems_[row] == problem) return;
    std::optional<RowProblem> before = std::exchange(problems_[row], std::move(problem));
    // The cells that lose or gain the mark are drawn again.
    for (const std::optional<RowProblem>* marked : {&before, &problems_[row]}) {
        if (!*marked) continue;
        if (const int section = modelColumn((*marked)->column); section >= 0) {
            const QModelIndex cell = index(static_cast<int>(row), section);
            emit dataChanged(cell, cell, {kProblemRole, Qt::ToolTipRole});
        }
    }
}

const std::optional<RowProblem>& TextTableModel::rowProblem(std::size_t row) const
{
    static const std::optional<RowProblem> kNone;
    return row < problems_.size() ? problems_[row] : kNone;
}

void TextTableModel::setHeaderTexts(QStringList titles, QStringList hints)
{
    titles_ = std::move(titles);
    hints_ = std::move(hints);
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TextTableModel::setColumnTitle(std::size_t tableColumn, const QString& title)
{
    const auto at = static_cast<qsizetype>(tableColumn);
    if (at >= titles_.size()) titles_.resize(at + 1);
    titles_[at] = title;
    if (const int section = modelColumn(tableColumn); section >= 0) {
        emit headerDataChanged(Qt::Horizontal, section, section);
    }
}

QString TextTableModel::columnTitle(std::size_t tableColumn) const
{
    const auto at = static_cast<qsizetype>(tableColumn);
    return at < titles_.size() ? titles_[at] : QString();
}

void TextTableModel::editCells(std::vector<CellChange> changes, const QString& description)
{
    if (editFilter_ && !changes.empty()) changes = editFilter_(std::move(changes));
    if (changes.empty()) return;
    history_->push(new SetCellsCommand(*this, std::move(changes), description));
}

void TextTableModel::applyChanges(const std::vector<CellChange>& changes)
{
    if (changes.empty()) return;
    int top = rowCount(), bottom = -1, left = columnCount(), right = -1;
    for (const CellChange& change : changes) {
        table_.setCell(change.row, change.column, change.text);
        const int row = static_cast<int>(change.row);
        const int column = modelColumn(change.column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, column);
        right = std::max(right, column);
    }
    if (bottom >= 0 && right >= 0) emit dataChanged(index(top, left), index(bottom, right));
}

void TextTableModel::changeRowsFrom(std::size_t firstRow, const std::function<void(TextTable&)>& change)
{
    change(table_);
    if (firstRow < table_.rowCount() && columnCount() > 0) {
        emit dataChanged(index(static_cast<int>(firstRow), 0), index(rowCount() - 1, columnCount() - 1));
    }
}

} // namespace tessera
