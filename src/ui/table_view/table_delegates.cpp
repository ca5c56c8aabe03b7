#include "ui/table_view/table_delegates.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTimer>

#include "core/tables/cell_block.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kVisibleListItems = 20;

bool isPlainLeftClick(const QEvent* event)
{
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton &&
           (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier;
}

} // namespace

QAbstractItemModel* choiceItemModel(ChoiceList list)
{
    // Owned by the application, so the models end with it.
    static std::map<ChoiceList, QStringListModel*> models;
    auto& model = models[list];
    if (!model) {
        QStringList items;
        items.reserve(static_cast<qsizetype>(list().size()));
        for (const std::string& item : list()) items.append(QString::fromStdString(item));
        model = new QStringListModel(items, QCoreApplication::instance());
    }
    return model;
}

// The editor of a combo cell. It tells a choice made in its opened list from
// an item named by typing, which the combo box activates alike.
class CellCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        listOpen_ = true;
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // A choice is activated right after the list closes; Escape activates nothing.
        QTimer::singleShot(0, this, [this] { listOpen_ = false; });
    }
    bool chosenFromList() const { return listOpen_; }

private:
    bool listOpen_ = false;
};

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    paintProblemMark(painter, option, index);
}

void CellDelegate::paintProblemMark(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (index.data(kProblemRole).toString().isEmpty()) return;
    // A triangle in the top right corner, large enough to be seen on a selected cell too.
    const int size = std::clamp(option.rect.height() / 2, 5, 9);
    const QRect cell = option.rect;
    const QPoint corner = cell.topRight() + QPoint(1, 0);
    const QPolygon triangle({corner, corner - QPoint(size, 0), corner + QPoint(0, size)});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kProblemRed);
    painter->drawPolygon(triangle);
    painter->restore();
}

ComboDelegate::ComboDelegate(const ColumnSpec& column, Refused refused, QObject* parent)
    : CellDelegate(parent), column_(column), items_(choiceItemModel(column.list)), refused_(std::move(refused))
{
}

QWidget* ComboDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* combo = new CellCombo(parent);
    combo->setModel(items_);
    // Typed keys add up in the edit field, as in a spreadsheet cell.
    combo->setEditable(true);
    combo->setMaxVisibleItems(kVisibleListItems);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // A choice made in the opened list ends the edit.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        if (!combo->chosenFromList()) return;
        auto* self = const_cast<ComboDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
    });
    return combo;
}

void ComboDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
    // Typing over the cell replaces its text, as in a text cell.
    combo->lineEdit()->selectAll();
}

void ComboDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString typed = combo->currentText();
    if (column_.editor != EditorKind::ListCombo) {
        model->setData(index, typed, Qt::EditRole);
        return;
    }
    // A text of a hand-edited file that the list does not hold stays until another is chosen.
    if (typed == index.data(Qt::EditRole).toString()) return;
    if (const auto kept = pastedCellText(column_, typed.toStdString())) {
        model->setData(index, QString::fromStdString(*kept), Qt::EditRole);
    } else if (refused_) {
        refused_(index);
    }
}

int ComboDelegate::editorWidth(const QComboBox* combo) const
{
    if (editorWidth_ == 0) {
        int widest = 0;
        for (int row = 0; row < items_->rowCount(); ++row) {
            widest = std::max(widest, combo->fontMetrics().horizontalAdvance(items_->index(row, 0).data().toString()));
        }
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QSize content(widest, combo->fontMetrics().height());
        editorWidth_ = combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, combo).width();
    }
    return editorWidth_;
}

void ComboDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    QRect rect = option.rect;
    rect.setWidth(std::max(rect.width(), editorWidth(static_cast<QComboBox*>(editor))));
    editor->setGeometry(rect);
}

void CheckBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // A text other than Y or N is drawn beside the box, where the user sees it.
    if (!item.text.isEmpty()) {
        CellDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem box = item;
    box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
    box.rect.moveCenter(option.rect.center());
    box.state.setFlag(QStyle::State_HasFocus, false);
    switch (item.checkState) {
    case Qt::Checked:
        box.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        box.state |= QStyle::State_NoChange;
        break;
    case Qt::Unchecked:
        box.state |= QStyle::State_Off;
        break;
    }

    item.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    paintProblemMark(painter, option, index);
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                                   const QModelIndex& index)
{
    const Qt::ItemFlags flags = model->flags(index);
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled)) return false;
    bool toggle = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = isPlainLeftClick(event) ? QPersistentModelIndex(index) : QPersistentModelIndex();
        return false;
    case QEvent::MouseButtonRelease:
        toggle = isPlainLeftClick(event) && pressed_.isValid() && pressed_ == index;
        pressed_ = QPersistentModelIndex();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        return false;
    }
    if (!toggle) return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace tessera
