#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "ui/table_view/editing_table.h"

namespace tessera {

// What the event loop has done before a user's next key, however fast the
// user: the live check of the edits made so far has run. A test that writes
// cells through the model and types at once would otherwise have the check
// land while the editor is open, and Qt refills an open editor from the model
// whenever its cell changes, a new mark included. Where it lands depends on the
// system: Windows delivers a zero-time timer among the posted events, ahead of
// the commit that Enter queues; Linux after them.
inline void settleBeforeTyping()
{
    QCoreApplication::processEvents();
}

// Types keys into a cell as the user does: the cell made current, its first
// key opens the editor, the others go to the editor's edit field, and `end`
// (Enter, Tab) ends the edit. False when no editor opened.
inline bool typeIntoCell(EditingTable& table, std::size_t row, std::size_t column, const QString& keys,
                         Qt::Key end = Qt::Key_Return)
{
    settleBeforeTyping();
    table.selectCell(row, column);
    QTest::keyClicks(&table, keys.left(1));
    QWidget* editor = table.indexWidget(table.currentIndex());
    if (!editor) return false;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) editor = combo->lineEdit();
    QTest::keyClicks(editor, keys.mid(1));
    QTest::keyClick(editor, end);
    // A refusal is told once the editor has closed.
    QCoreApplication::processEvents();
    return true;
}

} // namespace tessera
