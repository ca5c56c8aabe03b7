#include "ui/table_view/table_aids.h"

#include <algorithm>
#include <tuple>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/language/plural_forms.h"
#include "core/language/string_table.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/live_check.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

// Where the Problems list keeps a line's cell.
constexpr int kTableRole = Qt::UserRole + 1;
constexpr int kRowRole = Qt::UserRole + 2;
constexpr int kColumnRole = Qt::UserRole + 3;
constexpr int kProblemLines = 6;

// One line of the status line: cut with an ellipsis where the window is too
// narrow for it, never widening the window; the whole text is its tooltip.
class LineLabel : public QLabel {
public:
    explicit LineLabel(QWidget* parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

    void setLine(const QString& line)
    {
        setText(line);
        setToolTip(plainToolTip(line));
        setVisible(!line.isEmpty());
    }

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

void colour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

bool isKey(const QEvent* event, int key)
{
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == key;
}

} // namespace

TableAids::TableAids(QWidget* window, const StringTable& strings, QList<EditingTable*> tables, QTabWidget* tabs)
    : QObject(window), window_(window), strings_(strings), tables_(std::move(tables)), tabs_(tabs)
{
    createFindBar();
    createProblemsPanel();
    createStatusLine();
    addShortcuts();
    for (EditingTable* table : tables_) {
        // Escape in a table first closes what stands open beside it, then, as always, the window.
        table->installEventFilter(this);
        connect(table, &EditingTable::currentCellChanged, this, [this, table] {
            if (table == activeTable()) refreshStatus();
        });
        if (LiveCheck* check = table->liveCheck()) {
            connect(check, &LiveCheck::problemsChanged, this, &TableAids::refreshProblems);
        }
    }
    if (tabs_) connect(tabs_, &QTabWidget::currentChanged, this, &TableAids::refreshStatus);
    setLang();
}

void TableAids::createFindBar()
{
    findBar_ = new QWidget(window_);
    findLabel_ = plainLabel(findBar_);
    findField_ = new QLineEdit(findBar_);
    findField_->setClearButtonEnabled(true);
    findField_->setMinimumWidth(220);
    findField_->installEventFilter(this);
    findLabel_->setBuddy(findField_);
    findResult_ = plainLabel(findBar_);
    colour(findResult_, kProblemRed);
    auto* layout = new QHBoxLayout(findBar_);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(findLabel_);
    layout->addWidget(findField_);
    layout->addWidget(findResult_, 1);
    connect(findField_, &QLineEdit::textEdited, this, [this] { findResult_->clear(); });
    findBar_->hide();
}

void TableAids::createProblemsPanel()
{
    problemsPanel_ = new QWidget(window_);
    problemsTitle_ = plainLabel(problemsPanel_);
    QFont bold = problemsTitle_->font();
    bold.setBold(true);
    problemsTitle_->setFont(bold);
    problemsClose_ = new QToolButton(problemsPanel_);
    problemsClose_->setIcon(buttonIcon(QStyle::SP_DialogCloseButton));
    problemsClose_->setAutoRaise(true);
    problemsClose_->setFocusPolicy(Qt::NoFocus);
    connect(problemsClose_, &QToolButton::clicked, this, &TableAids::hideProblems);
    problemsList_ = new QListWidget(problemsPanel_);
    problemsList_->setUniformItemSizes(true);
    problemsList_->setTextElideMode(Qt::ElideRight);
    problemsList_->installEventFilter(this);
    const int lineHeight = problemsList_->fontMetrics().height() + 4;
    problemsList_->setFixedHeight(kProblemLines * lineHeight + 2 * problemsList_->frameWidth());
    // A double click on a line (Enter too, in eventFilter): its cell.
    connect(problemsList_, &QListWidget::itemDoubleClicked, this, &TableAids::goToItem);

    auto* title = new QHBoxLayout;
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(problemsTitle_);
    title->addStretch(1);
    title->addWidget(problemsClose_);
    auto* layout = new QVBoxLayout(problemsPanel_);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(title);
    layout->addWidget(problemsList_);
    problemsPanel_->hide();
}

void TableAids::createStatusLine()
{
    statusLine_ = new QWidget(window_);
    auto* problem = new LineLabel(statusLine_);
    colour(problem, kProblemRed);
    problemText_ = problem;
    hintText_ = new LineLabel(statusLine_);
    noteText_ = new LineLabel(statusLine_);
    problemCount_ = plainLabel(statusLine_);
    auto* layout = new QHBoxLayout(statusLine_);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(problemText_, 3);
    layout->addWidget(noteText_, 2);
    layout->addWidget(hintText_, 2);
    layout->addWidget(problemCount_, 0, Qt::AlignRight);
    // As high as a line of text whether or not it shows one.
    statusLine_->setMinimumHeight(problemCount_->sizeHint().height() + layout->contentsMargins().top());
}

void TableAids::addShortcuts()
{
    const auto add = [this](const QKeySequence& keys, auto handler) {
        auto* shortcut = new QShortcut(keys, window_);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    add(QKeySequence::Find, [this] { showFind(); });
    add(QKeySequence(Qt::Key_F3), [this] { findNext(false); });
    add(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { findNext(true); });
    add(QKeySequence(Qt::Key_F8), [this] { goToProblem(false); });
    add(QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { goToProblem(true); });
}

void TableAids::setLang()
{
    findLabel_->setText(text(Text::FindLabel));
    findField_->setPlaceholderText(text(Text::FindPlaceholder));
    findResult_->clear();
    problemsTitle_->setText(text(Text::ProblemsTitle));
    problemsClose_->setToolTip(plainToolTip(text(Text::ProblemsCloseHint)));
    refreshProblems();
}

EditingTable* TableAids::activeTable() const
{
    if (const QWidget* page = tabs_ ? tabs_->currentWidget() : nullptr) {
        for (EditingTable* table : tables_) {
            if (table == page || page->isAncestorOf(table)) return table;
        }
    }
    return tables_.isEmpty() ? nullptr : tables_.front();
}

void TableAids::showFind()
{
    findBar_->show();
    findField_->setFocus(Qt::ShortcutFocusReason);
    findField_->selectAll();
}

bool TableAids::findNext(bool backwards)
{
    if (findField_->text().trimmed().isEmpty()) {
        showFind();
        return false;
    }
    EditingTable* table = activeTable();
    if (!table) return false;
    const bool found = table->findText(findField_->text(), backwards);
    findResult_->setText(found ? QString() : text(Text::FindNotFound) + findField_->text().trimmed());
    return found;
}

void TableAids::runPendingChecks()
{
    for (EditingTable* table : tables_) {
        if (LiveCheck* check = table->liveCheck(); check && check->pending()) check->runPending();
    }
}

bool TableAids::goToProblem(bool backwards)
{
    runPendingChecks();
    struct Place {
        int table;
        std::size_t row;
        std::ptrdiff_t column;
        bool operator<(const Place& other) const
        {
            return std::tie(table, row, column) < std::tie(other.table, other.row, other.column);
        }
    };
    // Each failing cell, in reading order through the tables.
    std::vector<Place> problems;
    for (int t = 0; t < tables_.size(); ++t) {
        EditingTable* table = tables_[t];
        if (!table->liveCheck()) continue;
        const std::vector<std::size_t> shown = table->visibleColumns();
        for (const std::size_t row : table->liveCheck()->problemRows()) {
            const std::size_t column = table->tableModel().rowProblem(row)->column;
            problems.push_back({t, row, std::find(shown.begin(), shown.end(), column) - shown.begin()});
        }
    }
    if (problems.empty()) {
        refreshStatus();
        return false;
    }
    EditingTable* active = activeTable();
    Place here{static_cast<int>(tables_.indexOf(active)), active->currentRow(), -1};
    if (const QModelIndex current = active->currentIndex(); current.isValid()) {
        const std::vector<std::size_t> shown = active->visibleColumns();
        here.column =
            std::find(shown.begin(), shown.end(), active->tableModel().tableColumn(current.column())) - shown.begin();
    }
    auto next = backwards
                    ? std::find_if(problems.rbegin(), problems.rend(), [&](const Place& p) { return p < here; }).base()
                    : std::upper_bound(problems.begin(), problems.end(), here);
    // Round the end of the last table, or the start of the first.
    if (backwards) {
        next = next == problems.begin() ? problems.end() - 1 : next - 1;
    } else if (next == problems.end()) {
        next = problems.begin();
    }
    EditingTable* table = tables_[next->table];
    const std::size_t column = table->tableModel().rowProblem(next->row)->column;
    problemsPanel_->show();
    for (int i = 0; i < problemsList_->count(); ++i) {
        QListWidgetItem* item = problemsList_->item(i);
        if (item->data(kTableRole).toInt() == next->table && item->data(kRowRole).toULongLong() == next->row) {
            problemsList_->setCurrentItem(item);
            problemsList_->scrollToItem(item);
        }
    }
    selectCell(table, next->row, column);
    return true;
}

void TableAids::refreshProblems()
{
    std::size_t count = 0;
    bool checked = false;
    const QListWidgetItem* current = problemsList_->currentItem();
    const auto keptTable = current ? current->data(kTableRole).toInt() : -1;
    const auto keptRow = current ? current->data(kRowRole).toULongLong() : 0;
    problemsList_->clear();
    for (int t = 0; t < tables_.size(); ++t) {
        const LiveCheck* check = tables_[t]->liveCheck();
        if (!check) continue;
        checked = true;
        const TextTableModel& model = tables_[t]->tableModel();
        for (const std::size_t row : check->problemRows()) {
            const RowProblem& problem = *model.rowProblem(row);
            auto* item = new QListWidgetItem(problem.message, problemsList_);
            item->setData(kTableRole, t);
            item->setData(kRowRole, static_cast<qulonglong>(row));
            item->setData(kColumnRole, static_cast<qulonglong>(problem.column));
            if (t == keptTable && row == keptRow) problemsList_->setCurrentItem(item);
            ++count;
        }
    }
    if (!checked) {
        problemCount_->clear();
    } else if (count == 0) {
        problemCount_->setText(text(Text::NoProblems));
    } else {
        problemCount_->setText(uiText(countText(strings_, count, Text::ProblemsCount)));
    }
    if (count == 0) {
        problemCount_->setPalette(statusLine_->palette());
    } else {
        colour(problemCount_, kProblemRed);
    }
    refreshStatus();
}

void TableAids::refreshStatus()
{
    EditingTable* table = activeTable();
    const QModelIndex current = table ? table->currentIndex() : QModelIndex();
    if (!current.isValid()) {
        static_cast<LineLabel*>(problemText_)->setLine({});
        static_cast<LineLabel*>(hintText_)->setLine({});
        static_cast<LineLabel*>(noteText_)->setLine({});
        return;
    }
    const TextTableModel& model = table->tableModel();
    const auto row = static_cast<std::size_t>(current.row());
    const std::optional<RowProblem>& problem = model.rowProblem(row);
    static_cast<LineLabel*>(problemText_)->setLine(problem ? problem->message : QString());
    static_cast<LineLabel*>(hintText_)->setLine(model.cellHintText(row, model.tableColumn(current.column())));
    const std::optional<RowNote> note = rowNote_ ? rowNote_(*table, row) : std::nullopt;
    if (note && note->problem) {
        colour(noteText_, kProblemRed);
    } else {
        noteText_->setPalette(statusLine_->palette());
    }
    static_cast<LineLabel*>(noteText_)->setLine(note ? note->text : QString());
}

void TableAids::setRowNote(RowNoteOf note)
{
    rowNote_ = std::move(note);
    refreshStatus();
}

void showTableTab(QTabWidget* tabs, const QWidget* table)
{
    for (int tab = 0; tab < tabs->count(); ++tab) {
        const QWidget* page = tabs->widget(tab);
        if (page == table || page->isAncestorOf(table)) {
            tabs->setCurrentIndex(tab);
            return;
        }
    }
}

void TableAids::selectCell(EditingTable* table, std::size_t row, std::size_t column)
{
    if (tabs_) showTableTab(tabs_, table);
    table->selectCell(row, column);
    table->setFocus(Qt::OtherFocusReason);
    refreshStatus();
}

void TableAids::goToItem(QListWidgetItem* item)
{
    if (!item) return;
    const int t = item->data(kTableRole).toInt();
    if (t < 0 || t >= tables_.size()) return;
    selectCell(tables_[t], static_cast<std::size_t>(item->data(kRowRole).toULongLong()),
               static_cast<std::size_t>(item->data(kColumnRole).toULongLong()));
}

void TableAids::hideFind()
{
    findBar_->hide();
    findResult_->clear();
    if (EditingTable* table = activeTable()) table->setFocus(Qt::OtherFocusReason);
}

void TableAids::hideProblems()
{
    problemsPanel_->hide();
    if (EditingTable* table = activeTable()) table->setFocus(Qt::OtherFocusReason);
}

bool TableAids::eventFilter(QObject* watched, QEvent* event)
{
    // Escape closes the bar or the list, not the window; Enter finds on.
    if (watched == findField_) {
        if (isKey(event, Qt::Key_Escape)) {
            hideFind();
            return true;
        }
        if (isKey(event, Qt::Key_Return) || isKey(event, Qt::Key_Enter)) {
            const bool back = static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
            findNext(back);
            return true;
        }
    } else if (isKey(event, Qt::Key_Escape) && tables_.contains(qobject_cast<EditingTable*>(watched)) &&
               (findBar_->isVisible() || problemsPanel_->isVisible())) {
        findBar_->hide();
        findResult_->clear();
        problemsPanel_->hide();
        return true;
    } else if (watched == problemsList_) {
        if (isKey(event, Qt::Key_Escape)) {
            hideProblems();
            return true;
        }
        // Enter belongs to the list: it goes no further, to a button of the window.
        if (isKey(event, Qt::Key_Return) || isKey(event, Qt::Key_Enter)) {
            goToItem(problemsList_->currentItem());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString TableAids::text(Text entry) const
{
    return uiText(strings_, entry);
}

} // namespace tessera
