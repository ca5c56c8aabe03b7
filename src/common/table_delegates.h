#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include "common/text_table.h"

class QAbstractItemModel;
class QComboBox;

namespace tessera {

// The items of a combo column as one model for the whole program: every column
// and every window that offers the same list shares it (the 1441 positions
// are built once).
QAbstractItemModel* choiceItemModel(ChoiceList list);

// A combo column: the editor exists only while the cell is edited. A list-only
// combo writes a choice of its list and never clears a text it does not list
// (a value from a hand-edited file stays until the user picks another); one
// that takes typed text writes what stands in its edit field.
class ComboDelegate : public QStyledItemDelegate {
public:
    ComboDelegate(ChoiceList list, bool takesTypedText, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    // The editor's width for the list's widest item beside the arrow; an
    // editor may stand wider than its cell while it is open.
    int editorWidth(const QComboBox* combo) const;

    QAbstractItemModel* items_;
    bool takesTypedText_;
    mutable int editorWidth_ = 0;
};

// A check-box column: the box stands in the middle of the cell and a plain
// click anywhere on the cell, or Space, toggles it between "Y" and "N".
class CheckBoxDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QPersistentModelIndex pressed_;
};

} // namespace tessera
