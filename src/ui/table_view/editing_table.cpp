#include "ui/table_view/editing_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include "core/configuration/stored_tables.h"
#include "core/language/plural_forms.h"
#include "core/language/text_entries.h"
#include "core/session/session.h"
#include "core/tables/row_check.h"
#include "core/tables/table_navigation.h"
#include "ui/table_view/table_commands.h"
#include "ui/table_view/table_delegates.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/user_prompt.h"

namespace tessera {
namespace {

// A margin around titles and texts; text columns start this narrow and grow
// with what a load or an edit puts in them, up to EditingTable::kWidestText.
constexpr int kTitleRoom = 16;
constexpr int kNarrowestText = 48;

bool isGrowingColumn(EditorKind editor)
{
    return editor == EditorKind::Text || editor == EditorKind::TextCombo || editor == EditorKind::ReadOnly;
}

bool isEnter(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

EditingTable::EditingTable(std::span<const ColumnSpec> columns, Session& session, UserPrompt& prompt, QWidget* parent)
    : QTableView(parent), session_(session), prompt_(prompt), model_(new TextTableModel(columns, this))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setAlternatingRowColors(true);

    QHeaderView* titles = horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSectionsMovable(false);
    titles->setHighlightSections(true);
    titles->setStretchLastSection(true);
    connect(titles, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        if (session_.context.doubleClickAutoSize) autoSizeColumn(section);
    });
    QHeaderView* numbers = verticalHeader();
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    numbers->setDefaultSectionSize(fontMetrics().height() + 6);
    numbers->setDefaultAlignment(Qt::AlignCenter);

    // The row-number column's title ("N") sits in the corner above the numbers.
    corner_ = findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (const int section = model_->modelColumn(column); section >= 0 && columns[column].hidden) {
            setColumnHidden(section, true);
        }
    }
    setItemDelegate(new CellDelegate(this));
    installDelegates();
    // A typed or pasted text shows whole: its column grows to it.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                const QModelIndex current = currentIndex();
                if (current.isValid() && current.row() >= topLeft.row() && current.row() <= bottomRight.row()) {
                    emit currentCellChanged();
                }
                if (roles.contains(kProblemRole)) return;
                widenTextColumns(static_cast<std::size_t>(topLeft.row()), static_cast<std::size_t>(bottomRight.row()),
                                 topLeft.column(), bottomRight.column());
            });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit currentCellChanged(); });

    undo_ = new QAction(this);
    undo_->setShortcuts(QKeySequence::Undo);
    redo_ = new QAction(this);
    // Ctrl+Y besides the platform's own redo keys, once.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y))) redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo_->setShortcuts(redoKeys);
    for (QAction* action : {undo_, redo_}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    connect(undo_, &QAction::triggered, this, [this] {
        finishEditing();
        model_->undoStack().undo();
        emit historyStepped();
    });
    connect(redo_, &QAction::triggered, this, [this] {
        finishEditing();
        model_->undoStack().redo();
        emit historyStepped();
    });
    connectHistory();
    setLang();
}

void EditingTable::connectHistory()
{
    for (const QMetaObject::Connection& connection : historyConnections_) disconnect(connection);
    QUndoStack& stack = model_->undoStack();
    historyConnections_ = {connect(&stack, &QUndoStack::canUndoChanged, undo_, &QAction::setEnabled),
                           connect(&stack, &QUndoStack::canRedoChanged, redo_, &QAction::setEnabled)};
    undo_->setEnabled(stack.canUndo());
    redo_->setEnabled(stack.canRedo());
}

void EditingTable::shareHistoryWith(EditingTable& other)
{
    model_->shareHistoryOf(*other.model_);
    connectHistory();
}

const TextTable& EditingTable::table() const
{
    return model_->table();
}

std::span<const ColumnSpec> EditingTable::columns() const
{
    return model_->columns();
}

void EditingTable::installDelegates()
{
    for (int section = 0; section < model_->columnCount(); ++section) {
        const ColumnSpec& columnSpec = model_->columnSpec(section);
        switch (columnSpec.editor) {
        case EditorKind::TextCombo:
        case EditorKind::ListCombo:
            if (columnSpec.list) {
                setItemDelegateForColumn(
                    section, new ComboDelegate(
                                 columnSpec, [this](const QModelIndex& index) { refuseListValue(index); }, this));
            }
            break;
        case EditorKind::CheckBox:
        case EditorKind::ReadOnlyCheckBox:
            setItemDelegateForColumn(section, new CheckBoxDelegate(this));
            break;
        default:
            break;
        }
    }
}

void EditingTable::setLiveCheck(LiveCheck::RowCheck check)
{
    delete liveCheck_;
    liveCheck_ = new LiveCheck(*model_, session_.strings, std::move(check), this);
}

void EditingTable::setLang()
{
    model_->setNotSetToolTip(uiText(session_.strings, Text::EnableNotSet));
    // The messages of the marks in the new language.
    if (liveCheck_) liveCheck_->recheckAll();
    QStringList titles;
    QStringList hints;
    for (const ColumnSpec& columnSpec : columns()) {
        titles.append(uiText(session_.strings, columnSpec.title));
        hints.append(columnSpec.hint ? uiText(session_.strings, *columnSpec.hint) : QString());
    }
    model_->setHeaderTexts(titles, hints);
    if (corner_) corner_->update();
    setDefaultColumnWidths();
}

int EditingTable::titleWidth(int section) const
{
    const int width =
        horizontalHeader()->fontMetrics().horizontalAdvance(model_->columnTitle(model_->tableColumn(section))) +
        kTitleRoom;
    const EditorKind editor = model_->columnSpec(section).editor;
    return editor == EditorKind::Text || editor == EditorKind::ReadOnly ? std::max(width, kNarrowestText) : width;
}

void EditingTable::setDefaultColumnWidths()
{
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    // Columns that share a list are measured once.
    std::map<ChoiceList, int> listWidths;
    for (int section = 0; section < model_->columnCount(); ++section) {
        const ColumnSpec& columnSpec = model_->columnSpec(section);
        int width = titleWidth(section);
        if ((columnSpec.editor == EditorKind::ListCombo || columnSpec.editor == EditorKind::TextCombo) &&
            columnSpec.list) {
            auto [widest, added] = listWidths.try_emplace(columnSpec.list, 0);
            if (added) {
                for (const std::string& item : columnSpec.list()) {
                    widest->second = std::max(widest->second, metrics.horizontalAdvance(qText(item)));
                }
            }
            width = std::max(width, widest->second + kTitleRoom);
        }
        setColumnWidth(section, width);
    }
}

void EditingTable::autoSizeColumn(int modelColumn)
{
    if (modelColumn < 0 || modelColumn >= model_->columnCount()) return;
    const QFontMetrics metrics = fontMetrics();
    int widest = horizontalHeader()->sectionSizeHint(modelColumn);
    const int margin = cellTextMargin();
    for (std::size_t row = 0; row < table().rowCount(); ++row) {
        const QString text = model_->data(model_->index(static_cast<int>(row), modelColumn)).toString();
        if (!text.isEmpty()) widest = std::max(widest, metrics.horizontalAdvance(text) + margin);
    }
    setColumnWidth(modelColumn, widest);
}

QSize EditingTable::neededSize() const
{
    int last = -1;
    for (int section = 0; section < model_->columnCount(); ++section) {
        if (!isColumnHidden(section)) last = section;
    }
    int width = 2 * frameWidth() + verticalHeader()->sizeHint().width() + verticalScrollBar()->sizeHint().width();
    for (int section = 0; section < last; ++section) {
        if (!isColumnHidden(section)) width += columnWidth(section);
    }
    if (last >= 0) {
        // Its width now is what the stretch left it; what it needs is measured.
        const QFontMetrics metrics = fontMetrics();
        const std::size_t column = model_->tableColumn(last);
        // The last column, often a free description, may take twice a text column's room.
        const int title = titleWidth(last);
        const int room = std::max(2 * kWidestText, title);
        int widest = title;
        const int margin = cellTextMargin();
        for (std::size_t row = 0; row < table().rowCount() && widest < room; ++row) {
            const std::string& text = table().cell(row, column);
            if (!text.empty()) widest = std::max(widest, metrics.horizontalAdvance(qText(text)) + margin);
        }
        width += std::min(widest, room);
    }
    int rows = 0;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (!isRowHidden(row)) ++rows;
    }
    const int height =
        2 * frameWidth() + horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize();
    return {width, height};
}

int EditingTable::cellTextMargin() const
{
    // What a cell needs beside its text, as the delegate that draws it measures.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("0");
    const QSize hint = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    // The grid line takes a pixel of the cell, and text advances are rounded.
    const int slack = showGrid() ? 4 : 3;
    return hint.width() - fontMetrics().horizontalAdvance(option.text) + slack;
}

void EditingTable::widenTextColumns(std::size_t firstRow, std::size_t lastRow, int firstSection, int lastSection)
{
    // A text's width from the advances of its characters, in the table's
    // font: at least what the text takes (kerning only narrows it; a
    // character outside ASCII counts as the font's widest glyph), at most a
    // pixel or two more. Laying out every text instead is what made a full
    // window slow to open.
    const QFontMetricsF metrics(font());
    std::array<qreal, 128> advance{};
    for (int c = 32; c < 127; ++c) advance[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
    const qreal widestGlyph = std::max<qreal>(1, metrics.maxWidth());
    const auto textWidth = [&](const std::string& text) {
        qreal width = 0;
        for (const char byte : text) {
            const auto code = static_cast<unsigned char>(byte);
            if (code < 128) {
                width += advance[code] > 0 ? advance[code] : widestGlyph;
            } else if ((code & 0xC0) != 0x80) {
                width += widestGlyph;
            }
        }
        return static_cast<int>(std::ceil(width)) + 1;
    };
    const int margin = cellTextMargin();
    // The last column stretches over what is left anyway.
    const int sections = std::min(lastSection + 1, model_->columnCount() - 1);
    const std::size_t rows = std::min(lastRow + 1, table().rowCount());
    for (int section = std::max(firstSection, 0); section < sections; ++section) {
        if (!isGrowingColumn(model_->columnSpec(section).editor)) continue;
        const std::size_t column = model_->tableColumn(section);
        const int width = columnWidth(section);
        const int cap = std::max(kWidestText, width);
        int widest = width;
        for (std::size_t row = firstRow; row < rows && widest < cap; ++row) {
            const std::string& text = table().cell(row, column);
            if (!text.empty()) widest = std::max(widest, textWidth(text) + margin);
        }
        if (widest > width) setColumnWidth(section, std::min(widest, cap));
    }
}

void EditingTable::load(TextTable table)
{
    model_->setTable(std::move(table));
    if (model_->rowCount() > 0) widenTextColumns(0, this->table().rowCount() - 1, 0, model_->columnCount() - 1);
    const std::vector<std::size_t> shown = visibleColumns();
    if (!shown.empty() && model_->rowCount() > 0) selectCell(0, shown.front());
    scrollToTop();
}

bool EditingTable::hasUnsavedEdits() const
{
    // A cell still being typed in counts too: the close box does not commit it.
    return model_->hasUnsavedEdits() || state() == QAbstractItemView::EditingState;
}

void EditingTable::setColumnShown(std::size_t tableColumn, bool shown)
{
    if (const int section = model_->modelColumn(tableColumn); section >= 0) setColumnHidden(section, !shown);
}

std::vector<std::size_t> EditingTable::visibleColumns() const
{
    std::vector<std::size_t> shown;
    for (int section = 0; section < model_->columnCount(); ++section) {
        if (!isColumnHidden(section)) shown.push_back(model_->tableColumn(section));
    }
    return shown;
}

std::size_t EditingTable::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? static_cast<std::size_t>(current.row()) : 0;
}

void EditingTable::selectCell(std::size_t row, std::size_t tableColumn)
{
    const int section = model_->modelColumn(tableColumn);
    if (section < 0 || row >= table().rowCount()) return;
    const QModelIndex cell = model_->index(static_cast<int>(row), section);
    // The cell alone is selected, whatever keys are held.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    scrollTo(cell);
}

void EditingTable::insertCurrentRow()
{
    finishEditing();
    model_->undoStack().push(new InsertRowCommand(*model_, currentRow()));
}

void EditingTable::deleteCurrentRow()
{
    finishEditing();
    model_->undoStack().push(new DeleteRowCommand(*model_, currentRow()));
}

void EditingTable::copyCurrentRow(RowClipboard& clipboard) const
{
    copyRow(table(), visibleColumns(), currentRow(), clipboard);
}

void EditingTable::pasteCurrentRow(const RowClipboard& clipboard, bool copied)
{
    finishEditing();
    const std::vector<std::size_t> shown = visibleColumns();
    const std::size_t row = currentRow();
    const RowPasteDecision decision = decideRowPaste(table(), columns(), shown, row, copied, clipboard);
    using Action = RowPasteDecision::Action;
    if (decision.action == Action::Refuse) {
        prompt_.error(this, uiText(session_.strings, decision.message));
        return;
    }
    if (decision.action == Action::AskFirst && !prompt_.ask(this, uiText(session_.strings, decision.message))) return;
    std::vector<CellChange> changes = pastedRow(shown, row, clipboard);
    std::erase_if(changes,
                  [this](const CellChange& change) { return table().cell(change.row, change.column) == change.text; });
    model_->editCells(std::move(changes), {});
}

std::vector<CellAt> EditingTable::selectedCells() const
{
    std::vector<CellAt> cells;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (isColumnHidden(index.column())) continue;
        cells.push_back({static_cast<std::size_t>(index.row()), model_->tableColumn(index.column())});
    }
    return cells;
}

void EditingTable::copySelectedCells() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    int top = model_->rowCount(), bottom = -1;
    std::set<int> sections;
    for (const QModelIndex& index : selected) {
        if (isColumnHidden(index.column())) continue;
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        sections.insert(index.column());
    }
    if (bottom < 0) return;
    std::vector<std::size_t> copied;
    for (int section : sections) copied.push_back(model_->tableColumn(section));
    const CellBlock block = copyBlock(table(), static_cast<std::size_t>(top), static_cast<std::size_t>(bottom), copied);
    QApplication::clipboard()->setText(qText(formatTabSeparated(block)));
}

QModelIndex EditingTable::pasteAnchor() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) return currentIndex();
    int top = model_->rowCount(), left = model_->columnCount();
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
    }
    return model_->index(top, left);
}

void EditingTable::pasteCells()
{
    pasteText(QApplication::clipboard()->text());
}

void EditingTable::pasteText(const QString& text)
{
    finishEditing();
    const CellBlock block = parseTabSeparated(text.toStdString());
    if (block.empty()) return;
    CellPaste paste;
    const std::vector<CellAt> selected = selectedCells();
    if (block.size() == 1 && block.front().size() == 1 && selected.size() > 1) {
        // One value over a selection fills every selected cell.
        paste = planFill(table(), columns(), selected, block.front().front());
    } else {
        const QModelIndex anchor = pasteAnchor();
        if (!anchor.isValid()) return;
        const std::vector<std::size_t> shown = visibleColumns();
        const auto first = std::find(shown.begin(), shown.end(), model_->tableColumn(anchor.column()));
        if (first == shown.end()) return;
        const auto row = static_cast<std::size_t>(anchor.row());
        paste = planBlockPaste(table(), columns(), shown, row, static_cast<std::size_t>(first - shown.begin()), block);

        // The pasted block stays selected, clipped as it landed.
        std::size_t width = 0;
        for (const auto& line : block) width = std::max(width, line.size());
        const std::size_t lastRow = std::min(row + block.size(), table().rowCount()) - 1;
        const std::size_t lastShown = std::min<std::size_t>(first - shown.begin() + width, shown.size()) - 1;
        const QModelIndex bottomRight = model_->index(static_cast<int>(lastRow), model_->modelColumn(shown[lastShown]));
        selectionModel()->select(QItemSelection(anchor, bottomRight), QItemSelectionModel::ClearAndSelect);
    }
    model_->editCells(std::move(paste.changes), {});
    showRefused(paste);
}

void EditingTable::fillDown()
{
    finishEditing();
    const std::vector<CellAt> selected = selectedCells();
    if (selected.size() < 2) return;
    CellPaste fill = planFillDown(table(), columns(), selected);
    model_->editCells(std::move(fill.changes), {});
    showRefused(fill, true);
}

bool EditingTable::findText(const QString& text, bool backwards)
{
    const QString wanted = text.trimmed();
    const std::vector<std::size_t> shown = visibleColumns();
    const int rows = model_->rowCount();
    if (wanted.isEmpty() || shown.empty() || rows == 0) return false;
    // Cells in reading order: row by row, the visible columns left to right.
    const auto cellCount = static_cast<long long>(rows) * static_cast<long long>(shown.size());
    long long at = -1;
    if (const QModelIndex current = currentIndex(); current.isValid()) {
        const auto found = std::find(shown.begin(), shown.end(), model_->tableColumn(current.column()));
        if (found != shown.end()) at = current.row() * static_cast<long long>(shown.size()) + (found - shown.begin());
    }
    if (at < 0) at = backwards ? cellCount : -1;
    for (long long step = 1; step <= cellCount; ++step) {
        const long long cell = ((backwards ? at - step : at + step) % cellCount + cellCount) % cellCount;
        const auto row = static_cast<std::size_t>(cell / static_cast<long long>(shown.size()));
        const std::size_t column = shown[static_cast<std::size_t>(cell % static_cast<long long>(shown.size()))];
        if (isRowHidden(static_cast<int>(row))) continue;
        const QModelIndex index = model_->index(static_cast<int>(row), model_->modelColumn(column));
        if (model_->data(index).toString().contains(wanted, Qt::CaseInsensitive)) {
            selectCell(row, column);
            return true;
        }
    }
    return false;
}

void EditingTable::clearSelectedCells()
{
    finishEditing();
    model_->editCells(planClear(table(), columns(), selectedCells()), {});
}

void EditingTable::setStoredTable(StoredTable table)
{
    storedTable_ = table;
    model_->setNotSetColumn(storedTable(table).enableColumn);
}

void EditingTable::refuseListValue(const QModelIndex& index)
{
    if (!storedTable_) return;
    const QString message =
        uiText(formatMessage(listValueRefusal(storedTable(*storedTable_), model_->tableColumn(index.column()),
                                              static_cast<std::size_t>(index.row())),
                             session_.strings));
    const auto row = static_cast<std::size_t>(index.row());
    const std::size_t column = model_->tableColumn(index.column());
    // After the editor has closed: the refusal may come from the focus leaving
    // the cell. The refused cell is selected again, where the user corrects it.
    QMetaObject::invokeMethod(
        this,
        [this, message, row, column] {
            selectCell(row, column);
            prompt_.error(this, message);
            setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void EditingTable::showRefused(const CellPaste& paste, bool filled)
{
    QStringList told;
    if (const std::optional<Message> refused = pasteRefusedMessage(paste, columns(), filled)) {
        told.append(uiText(formatMessage(*refused, session_.strings)));
    }
    if (const std::optional<Message> leftOut = pasteLeftOutMessage(paste)) {
        told.append(uiText(formatMessage(*leftOut, session_.strings)));
    }
    if (!told.isEmpty()) prompt_.error(this, told.join('\n'));
}

void EditingTable::finishEditing()
{
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool EditingTable::enterNextCell()
{
    const QModelIndex current = currentIndex();
    const std::vector<std::size_t> shown = visibleColumns();
    const auto at =
        std::find(shown.begin(), shown.end(), current.isValid() ? model_->tableColumn(current.column()) : 0);
    if (!current.isValid() || at == shown.end()) return false;
    const GridCell next =
        tessera::enterNextCell({static_cast<std::size_t>(current.row()), static_cast<std::size_t>(at - shown.begin())},
                               table().rowCount(), shown.size());
    selectCell(next.row, shown[next.column]);
    return true;
}

void EditingTable::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelectedCells();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteCells();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        clearSelectedCells();
        return;
    }
    if (event->key() == Qt::Key_D && event->modifiers() == Qt::ControlModifier) {
        fillDown();
        return;
    }
    if (isEnter(event) && session_.context.jumpTable && enterNextCell()) return;
    // Tab moves from cell to cell; Ctrl+Tab leaves the table for the window's
    // next control (Ctrl+Shift+Tab for the one before), so the keyboard alone
    // reaches the tabs and the buttons.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        event->modifiers().testFlag(Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        return;
    }
    QTableView::keyPressEvent(event);
}

void EditingTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegate ends an edit with this hint for Enter alone.
    if (hint == QAbstractItemDelegate::SubmitModelCache && session_.context.jumpTable) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        enterNextCell();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void EditingTable::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // A live check's mark changes no text: the view would refill an open
    // editor from the model and drop what is being typed there.
    const bool markOnly = !roles.isEmpty() && std::all_of(roles.begin(), roles.end(), [](int role) {
        return role == kProblemRole || role == Qt::ToolTipRole;
    });
    if (markOnly) {
        viewport()->update(visualRect(topLeft).united(visualRect(bottomRight)));
        return;
    }
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

bool EditingTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QStylePainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        option.rect = corner_->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.textAlignment = Qt::AlignCenter;
        // Column 0 of every table's column list is its row number.
        option.text = model_->columnTitle(0);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace tessera
