#pragma once

#include <functional>

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include "core/tables/text_table.h"

class QAbstractItemModel;
class QComboBox;

namespace tessera {

// The items of a combo column as one model for the whole program: every column
// and every window that offers the same list shares it (the 1441 positions
// are built once).
QAbstractItemModel* choiceItemModel(ChoiceList list);

// Every cell of an editing table: drawn as the style draws it, and, when the
// check of its row fails on it (kProblemRole), with a red corner as a
// spreadsheet marks a cell with a note.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    static void paintProblemMark(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
};

// A combo column, edited like a spreadsheet cell: the editor exists only while
// the cell is edited, typed characters add up in its edit field (typing over a
// cell replaces its text), and Enter, Tab or leaving the cell commits; a
// choice from the opened list (Alt+Down, the mouse) commits at once. A
// list-only column takes only a text its list names (pastedCellText: "012"
// is "12", "real" is "Real") and refuses any other on the spot through
// `refused`, the cell keeping its text; one that takes typed text writes what
// stands in its edit field.
class ComboDelegate : public CellDelegate {
public:
    using Refused = std::function<void(const QModelIndex& index)>;
    ComboDelegate(const ColumnSpec& column, Refused refused, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    // The editor's width for the list's widest item beside the arrow; an
    // editor may stand wider than its cell while it is open.
    int editorWidth(const QComboBox* combo) const;

    const ColumnSpec& column_;
    QAbstractItemModel* items_;
    Refused refused_;
    mutable int editorWidth_ = 0;
};

// A check-box column: the box stands in the middle of the cell and a plain
// click anywhere on the cell, or Space, toggles it between "Y" and "N"; a box
// neither ticked nor cleared (Qt::PartiallyChecked) is drawn partly ticked.
class CheckBoxDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QPersistentModelIndex pressed_;
};

} // namespace tessera
