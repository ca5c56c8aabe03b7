#include "ui/table_view/beside_column.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/window_style.h"

namespace tessera {

BesideColumn::BesideColumn(EditingTable& table, QWidget* parent) : QWidget(parent), table_(table)
{
    model_ = new QStandardItemModel(0, 1, this);
    view_ = new QTableView(this);
    view_->setModel(model_);
    // Read through the table's status line: the window's tab order stays as it is.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setWordWrap(false);
    view_->setAutoScroll(false);
    view_->setAlternatingRowColors(table.alternatingRowColors());
    view_->setVerticalScrollMode(table.verticalScrollMode());
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* rows = view_->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(table.verticalHeader()->minimumSectionSize());
    rows->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    rows->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* title = view_->horizontalHeader();
    title->setStretchLastSection(true);
    title->setSectionsClickable(false);
    title->setHighlightSections(false);
    title->setDefaultAlignment(table.horizontalHeader()->defaultAlignment());

    below_ = new QWidget(this);
    below_->setFixedHeight(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(below_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    // One scroll position for both, whichever of them moves.
    QScrollBar* ours = view_->verticalScrollBar();
    QScrollBar* theirs = table.verticalScrollBar();
    connect(theirs, &QScrollBar::valueChanged, ours, &QScrollBar::setValue);
    connect(ours, &QScrollBar::valueChanged, theirs, &QScrollBar::setValue);
    connect(ours, &QScrollBar::rangeChanged, this, [ours, theirs] { ours->setValue(theirs->value()); });
    // A click here chooses the row there (a selection here would paint over a problem's red).
    connect(view_, &QTableView::pressed, this, [this](const QModelIndex& pressed) {
        const int column = table_.currentIndex().isValid() ? table_.currentIndex().column() : 0;
        table_.setCurrentIndex(table_.model()->index(pressed.row(), column));
        table_.setFocus(Qt::MouseFocusReason);
    });

    const TextTableModel* cells = &table.tableModel();
    connect(cells, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // The live check marking a cell is no change of what the row holds.
                if (roles.contains(kProblemRole)) return;
                clearRows(topLeft.row(), bottomRight.row());
            });
    connect(cells, &QAbstractItemModel::modelReset, this, &BesideColumn::clear);
    table.viewport()->installEventFilter(this);
    table.horizontalHeader()->installEventFilter(this);
    hide();
}

void BesideColumn::setTitle(const QString& title)
{
    model_->setHorizontalHeaderLabels({title});
}

void BesideColumn::setNotes(std::vector<std::optional<RowNote>> notes)
{
    notes.resize(static_cast<std::size_t>(table_.model()->rowCount()));
    notes_ = std::move(notes);
    const bool any = std::any_of(notes_.begin(), notes_.end(), [](const auto& note) { return note.has_value(); });
    if (!any) {
        clear();
        return;
    }
    fillModel();
    show();
    moveScrollBar(true);
    followTable();
    emit notesChanged();
}

void BesideColumn::clear()
{
    const bool had = shown() || !notes_.empty();
    notes_.clear();
    model_->setRowCount(0);
    hide();
    moveScrollBar(false);
    if (had) emit notesChanged();
}

std::optional<RowNote> BesideColumn::note(std::size_t row) const
{
    if (!shown() || row >= notes_.size()) return std::nullopt;
    return notes_[row];
}

void BesideColumn::clearRows(int first, int last)
{
    if (notes_.empty() || first < 0) return;
    bool changed = false;
    for (auto row = static_cast<std::size_t>(first); row <= static_cast<std::size_t>(last) && row < notes_.size();
         ++row) {
        if (!notes_[row]) continue;
        notes_[row].reset();
        model_->setItem(static_cast<int>(row), 0, new QStandardItem);
        changed = true;
    }
    if (!changed) return;
    // The last note gone, the column goes too.
    if (std::none_of(notes_.begin(), notes_.end(), [](const auto& note) { return note.has_value(); })) {
        clear();
        return;
    }
    emit notesChanged();
}

void BesideColumn::fillModel()
{
    model_->setRowCount(0);
    model_->setRowCount(static_cast<int>(notes_.size()));
    const QFontMetrics metrics(view_->font());
    const int margin = 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 6;
    const QFontMetrics titleMetrics(view_->horizontalHeader()->font());
    int widest = titleMetrics.horizontalAdvance(model_->headerData(0, Qt::Horizontal).toString()) + 2 * margin;
    for (std::size_t row = 0; row < notes_.size(); ++row) {
        auto* item = new QStandardItem;
        if (const std::optional<RowNote>& note = notes_[row]) {
            item->setText(note->text);
            item->setToolTip(plainToolTip(note->text));
            if (note->problem) item->setForeground(kResultProblemRed);
            widest = std::max(widest, metrics.horizontalAdvance(note->text) + margin);
        }
        model_->setItem(static_cast<int>(row), 0, item);
    }
    const int scrollBar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    view_->setFixedWidth(std::min(widest, kWidestNote) + 2 * view_->frameWidth() + scrollBar);
}

void BesideColumn::followTable()
{
    if (!shown()) return;
    view_->horizontalHeader()->setFixedHeight(table_.horizontalHeader()->height());
    // The column ends where the table's rows end, above its horizontal scroll bar.
    const int rowsEnd = table_.viewport()->geometry().bottom() + 1 + view_->frameWidth();
    below_->setFixedHeight(std::max(0, table_.height() - rowsEnd));
    view_->verticalScrollBar()->setValue(table_.verticalScrollBar()->value());
}

void BesideColumn::moveScrollBar(bool toColumn)
{
    // Beside the column the table's own scroll bar would stand between its rows and their notes.
    table_.setVerticalScrollBarPolicy(toColumn ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    view_->setVerticalScrollBarPolicy(toColumn ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool BesideColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) followTable();
    return QWidget::eventFilter(watched, event);
}

} // namespace tessera
