#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include <QTableView>

#include "core/tables/cell_block.h"
#include "core/tables/row_operations.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"
#include "ui/table_view/live_check.h"

class QAction;
class QAbstractButton;

namespace tessera {

struct Session;
class TextTableModel;
class UserPrompt;

// An editing table: a QTableView over one TextTableModel, with the
// fixed title row (the horizontal header, column hints as its tooltips), the
// fixed row-number column (the vertical header, its title in the corner),
// hidden data columns, a delegate per editor kind, the row operations, and
// spreadsheet editing: Ctrl+C copies the selected block as tab-separated text,
// Ctrl+V pastes such text at the current cell, Delete clears the selection,
// Ctrl+Z / Ctrl+Y undo and redo every edit since the content was loaded.
// The Options switches apply: Enter moves on to the next cell, a double click
// on a title sizes the column to its widest text.
class EditingTable : public QTableView {
    Q_OBJECT
public:
    EditingTable(std::span<const ColumnSpec> columns, Session& session, UserPrompt& prompt, QWidget* parent = nullptr);

    TextTableModel& tableModel() const { return *model_; }
    const TextTable& table() const;
    std::span<const ColumnSpec> columns() const;

    // Titles, hints and the corner title from the string table.
    void setLang();

    // New content, as the window shows its file: the undo history starts
    // again and the first cell of the first row is current.
    void load(TextTable table);
    // Edits not undone since the load, or a cell being edited.
    bool hasUnsavedEdits() const;

    // A column the window shows or hides (the hidden columns of its list stay hidden).
    void setColumnShown(std::size_t tableColumn, bool shown);
    // The table columns shown, left to right.
    std::vector<std::size_t> visibleColumns() const;

    // The current row (0 for the first), and a cell made current and shown,
    // as a failed check does.
    std::size_t currentRow() const;
    void selectCell(std::size_t row, std::size_t tableColumn);

    // Row operations on the current row, each one step of the undo history.
    void insertCurrentRow();
    void deleteCurrentRow();
    void copyCurrentRow(RowClipboard& clipboard) const;
    // Refused when nothing fitting was copied (Text::CopyRowFirst,
    // Text::CopiedRowDoesNotFit), or asked first over a row in use
    // (Text::RowAlreadyUsed), through the prompt.
    void pasteCurrentRow(const RowClipboard& clipboard, bool copied);

    // Spreadsheet editing on the selection, through the system clipboard.
    void copySelectedCells() const;
    void pasteCells();
    // The same paste from a text.
    void pasteText(const QString& text);
    void clearSelectedCells();
    // Ctrl+D: each selected column's first selected cell into the others
    // below it, one step of the undo history; what a column refuses is named.
    void fillDown();

    // The next cell after the current one (or before it) whose shown text
    // holds `text`, in any letter case, row by row over the visible columns
    // and round the end of the table; made current. False when none does.
    bool findText(const QString& text, bool backwards = false);

    // Checks each row as OK would while the user edits (the check of one row
    // of this table); nothing is checked without it.
    void setLiveCheck(LiveCheck::RowCheck check);
    LiveCheck* liveCheck() const { return liveCheck_; }

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    // The stored table the view edits, for the message that refuses a typed
    // text a list column does not hold ("Error row 2!! Byte2 must be between
    // 0 and 1439 or None"); without one such a text is refused silently.
    void setStoredTable(StoredTable table);

    // One history of edits with other's table: undo and redo in either act on
    // the last edit of both, as in a workbook of several sheets.
    void shareHistoryWith(EditingTable& other);

    // The column as wide as its widest text, title included.
    void autoSizeColumn(int modelColumn);
    // The width a text column takes at most to show what it holds (the user may make it wider).
    static constexpr int kWidestText = 240;

    // The size the view would take to show every visible column readable
    // (the stretched last one as wide as its title and its widest text) and
    // every row not hidden, headers, frame and vertical scroll bar included.
    QSize neededSize() const;

signals:
    // Undo or redo changed the cells of one of the tables that share the history.
    void historyStepped();
    // Another cell became current, or the current one changed its text or its problem.
    void currentCellChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHistory();
    void installDelegates();
    void setDefaultColumnWidths();
    // What a column's title needs (a text column never less than kNarrowestText).
    int titleWidth(int section) const;
    // Text columns grow to show what the table holds (rows first..last),
    // up to kWidestText; never narrower than the user made them.
    void widenTextColumns(std::size_t firstRow, std::size_t lastRow, int firstSection, int lastSection);
    int cellTextMargin() const;
    // Moves to the next cell as Enter does when its switch is on; true when it moved.
    bool enterNextCell();
    std::vector<CellAt> selectedCells() const;
    // The top-left cell of the selection, or the current cell.
    QModelIndex pasteAnchor() const;
    void finishEditing();
    // What a paste did not take: texts its columns refused, values outside the table.
    void showRefused(const CellPaste& paste, bool filled = false);
    void refuseListValue(const QModelIndex& index);

    Session& session_;
    UserPrompt& prompt_;
    TextTableModel* model_;
    QAbstractButton* corner_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QList<QMetaObject::Connection> historyConnections_;
    std::optional<StoredTable> storedTable_;
    LiveCheck* liveCheck_ = nullptr;
};

} // namespace tessera
