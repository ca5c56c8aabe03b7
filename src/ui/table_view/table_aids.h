#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include <QList>
#include <QObject>

#include "core/language/text_entries.h"
#include "ui/table_view/beside_column.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tessera {

class EditingTable;
class StringTable;

// What a table window offers around its tables, as a spreadsheet and an IDE
// do: a status line under the tables that tells what is wrong with the
// current row and what the current cell takes (readable without a mouse), a
// Problems list of every failing row of every table (F8 and Shift+F8 go to
// the next and the previous problem; Enter on a line selects its cell), and
// a find bar (Ctrl+F, then Enter or F3 for the next match, Shift+F3 for the
// one before, Escape to close it). Escape in a table closes the list and the
// bar before it closes the window. The window lays the three widgets out.
class TableAids : public QObject {
    Q_OBJECT
public:
    // `tables` in the order the Problems list gives them; `tabs` shows them
    // one at a time, or is null for a window of one table.
    TableAids(QWidget* window, const StringTable& strings, QList<EditingTable*> tables, QTabWidget* tabs);

    QWidget* findBar() const { return findBar_; }
    QWidget* problemsPanel() const { return problemsPanel_; }
    QWidget* statusLine() const { return statusLine_; }

    void setLang();

    // The table the user works in: the current tab's.
    EditingTable* activeTable() const;

    // Ctrl+F: the find bar, its field focused with its text selected.
    void showFind();
    // Enter, F3, Shift+F3: the next or previous match of the find field's
    // text in the active table; false when none (the bar says so).
    bool findNext(bool backwards);

    // A note on the current row for the status line, beside what the check
    // finds (a row's result on the network, say); none without it.
    using RowNoteOf = std::function<std::optional<RowNote>(const EditingTable& table, std::size_t row)>;
    void setRowNote(RowNoteOf note);
    // The notes changed: the status line shows the current row's again.
    void refreshRowNote() { refreshStatus(); }

    // F8, Shift+F8: the next or previous failing cell after or before the
    // current one, through every table and round the end; the Problems list
    // shows it. False when no row fails.
    bool goToProblem(bool backwards);

    // For the tests and the screenshots.
    QLabel* problemText() const { return problemText_; }
    QLabel* hintText() const { return hintText_; }
    QLabel* noteText() const { return noteText_; }
    QLabel* problemCount() const { return problemCount_; }
    QListWidget* problemsList() const { return problemsList_; }
    QLineEdit* findField() const { return findField_; }
    QLabel* findResult() const { return findResult_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFindBar();
    void createProblemsPanel();
    void createStatusLine();
    void addShortcuts();
    // Every table's pending checks, run now, so a jump sees every mark.
    void runPendingChecks();
    void refreshProblems();
    void refreshStatus();
    // Makes the cell current in its table (showing its tab) and gives that table the keyboard.
    void selectCell(EditingTable* table, std::size_t row, std::size_t column);
    void goToItem(QListWidgetItem* item);
    void hideFind();
    void hideProblems();
    QString text(Text entry) const;

    QWidget* window_;
    const StringTable& strings_;
    QList<EditingTable*> tables_;
    QTabWidget* tabs_;
    RowNoteOf rowNote_;

    QWidget* findBar_ = nullptr;
    QLabel* findLabel_ = nullptr;
    QLineEdit* findField_ = nullptr;
    QLabel* findResult_ = nullptr;

    QWidget* problemsPanel_ = nullptr;
    QLabel* problemsTitle_ = nullptr;
    QToolButton* problemsClose_ = nullptr;
    QListWidget* problemsList_ = nullptr;

    QWidget* statusLine_ = nullptr;
    QLabel* problemText_ = nullptr;
    QLabel* hintText_ = nullptr;
    QLabel* noteText_ = nullptr;
    QLabel* problemCount_ = nullptr;
};

// The tab of tabs whose page is the table or holds it, made current.
void showTableTab(QTabWidget* tabs, const QWidget* table);

} // namespace tessera
