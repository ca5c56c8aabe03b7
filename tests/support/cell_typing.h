#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "ui/table_view/editing_table.h"

namespace tessera {

// Types keys into a cell as the user does: the cell made current, its first
// key opens the editor, the others go to the editor's edit field, and `end`
// (Enter, Tab) ends the edit. False when no editor opened.
inline bool typeIntoCell(EditingTable& table, std::size_t row, std::size_t column, const QString& keys,
                         Qt::Key end = Qt::Key_Return)
{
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
