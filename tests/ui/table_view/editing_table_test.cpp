#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTest>

#include "cell_typing.h"
#include "core/can/frame_check.h"
#include "core/can/frame_columns.h"
#include "core/session/session.h"
#include "recording_services.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"

using namespace tessera;

namespace {

using C = TransmitColumn;

std::size_t at(C column)
{
    return static_cast<std::size_t>(column);
}

} // namespace

// The grid every table window is built on, over the transmit frame columns.
class EditingTableTest : public QObject {
    Q_OBJECT

private:
    Session session;
    RecordingServices recording;
    std::unique_ptr<EditingTable> view;

    TextTableModel& model() { return view->tableModel(); }
    QModelIndex index(std::size_t row, C column)
    {
        return model().index(static_cast<int>(row), model().modelColumn(at(column)));
    }
    const std::string& cell(std::size_t row, C column) { return view->table().cell(row, at(column)); }

    // Shortcuts and keys reach a shown, active table that has the focus.
    void showActive()
    {
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
    }

private slots:
    void init()
    {
        session = Session{};
        recording.prompt = RecordingPrompt{};
        view = std::make_unique<EditingTable>(kTransmitFrameColumns, session, recording.prompt);
        view->resize(900, 300);
        view->load(makeTable(kTransmitFrameColumns));
    }

    void theModelKeepsItsContract()
    {
        QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model().rowCount(), 512);
        QCOMPARE(model().columnCount(), 16);
        QCOMPARE(model().headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        QCOMPARE(model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Enable"));
        QCOMPARE(model().headerData(model().modelColumn(at(C::Time)), Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Insert the Time in milliseconds between the sending of CAN frames, only if checked "
                                "the OnTimer Option"));
        // Typing, a toggle and a paste all pass the tester's checks.
        QVERIFY(model().setData(index(0, C::CobId), QStringLiteral("0x10")));
        QVERIFY(model().setData(index(0, C::OnTimer), Qt::Checked, Qt::CheckStateRole));
        view->pasteText(QStringLiteral("1\t2\n3\t4"));
        model().setRowProblem(1, RowProblem{at(C::Dim), QStringLiteral("Error row 2!! Dimension")});
        view->insertCurrentRow();
        model().undoStack().undo();
        QCOMPARE(model().flags(index(0, C::CobId)) & Qt::ItemIsEditable, Qt::ItemIsEditable);
        QCOMPARE(model().flags(index(0, C::Enable)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    }

    void checkBoxesShowTheirStateAndOneClickTogglesThem()
    {
        showActive();
        const QModelIndex onTimer = index(2, C::OnTimer);
        QCOMPARE(model().data(onTimer, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(onTimer).topLeft() + QPoint(3, 3));
        QCOMPARE(cell(2, C::OnTimer), std::string("Y"));
        view->setCurrentIndex(onTimer);
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(cell(2, C::OnTimer), std::string("N"));
        // A text other than Y or N stays visible as text.
        TextTable odd = makeTable(kTransmitFrameColumns);
        odd.setCell(0, at(C::OnTimer), "y");
        view->load(std::move(odd));
        QCOMPARE(model().data(index(0, C::OnTimer)).toString(), QStringLiteral("y"));
        QCOMPARE(model().data(index(0, C::Enable)).toString(), QString());
    }

    void aBlockPastedAtACellLandsExactlyAndIsClippedAtTheEdge()
    {
        // Three lines of four fields at CobID of row 2.
        view->selectCell(1, at(C::CobId));
        view->pasteText(
            QStringLiteral("0x1\t2.0b (29 bits)\t8\ty\r\n0x2\t2.0A (11 bits)\t1\tN\r\n0x3\tnot a type\t2\tmaybe\r\n"));
        QCOMPARE(cell(1, C::CobId), std::string("0x1"));
        QCOMPARE(cell(1, C::CanType), std::string("2.0B (29 bits)"));
        QCOMPARE(cell(1, C::Dim), std::string("8"));
        QCOMPARE(cell(1, C::OnChange), std::string("Y"));
        QCOMPARE(cell(2, C::CobId), std::string("0x2"));
        QCOMPARE(cell(2, C::OnChange), std::string("N"));
        QCOMPARE(cell(3, C::CobId), std::string("0x3"));
        QCOMPARE(cell(3, C::CanType), std::string(""));
        QCOMPARE(cell(3, C::Dim), std::string("2"));
        QCOMPARE(cell(4, C::CobId), std::string(""));
        QCOMPARE(cell(0, C::CobId), std::string(""));
        QCOMPARE(
            recording.prompt.errors,
            QStringList(QStringLiteral("2 pasted values were not taken: a check box takes only Y or N, a list "
                                       "only one of its items.\nRow 4, Type: not a type\nRow 4, OnChange: maybe")));
        QCOMPARE(view->selectionModel()->selectedIndexes().size(), 12);

        // At the last row and the last visible column only what fits lands.
        view->selectCell(511, at(C::Mnemonic));
        view->pasteText(QStringLiteral("last\tbeyond\nbelow"));
        QCOMPARE(cell(511, C::Mnemonic), std::string("last"));
        QCOMPARE(cell(0, C::Mnemonic), std::string(""));
        QCOMPARE(cell(510, C::Mnemonic), std::string(""));
        QCOMPARE(recording.prompt.errors.back(),
                 QStringLiteral("2 pasted values fell outside the table and were left out: 1 row below its last row, "
                                "1 column right of its last column."));

        // One value over a selection fills it; undo takes back the whole paste.
        view->selectCell(0, at(C::Time));
        view->selectionModel()->select(QItemSelection(index(0, C::Time), index(2, C::Time)),
                                       QItemSelectionModel::Select);
        view->pasteText(QStringLiteral("250"));
        QCOMPARE(cell(2, C::Time), std::string("250"));
        model().undoStack().undo();
        QCOMPARE(cell(0, C::Time), std::string(""));
        QCOMPARE(cell(2, C::Time), std::string(""));
    }

    void copyDeleteAndUndoWorkFromTheKeyboard()
    {
        showActive();
        view->selectCell(0, at(C::CobId));
        view->pasteText(QStringLiteral("0x10\t2.0A (11 bits)\t2"));
        view->selectCell(0, at(C::CobId));
        view->selectionModel()->select(QItemSelection(index(0, C::Enable), index(0, C::Dim)),
                                       QItemSelectionModel::Select);
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Y\t0x10\t2.0A (11 bits)\t2"));

        QTest::keyClick(view.get(), Qt::Key_Delete);
        QCOMPARE(cell(0, C::CobId), std::string(""));
        QCOMPARE(cell(0, C::Enable), std::string("Y"));
        QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(0, C::CobId), std::string("0x10"));
        QTest::keyClick(view.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(cell(0, C::Dim), std::string(""));

        // Pasted where the current cell is: the copied block lands in row 5.
        view->selectCell(4, at(C::Enable));
        QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell(4, C::CobId), std::string("0x10"));
        QCOMPARE(cell(4, C::CanType), std::string("2.0A (11 bits)"));
    }

    void insertAndDeleteAreUndone()
    {
        TextTable frames = makeTable(kTransmitFrameColumns);
        for (std::size_t row = 0; row < 512; ++row) frames.setCell(row, at(C::CobId), std::to_string(row));
        view->load(frames);
        view->selectCell(2, at(C::CobId));
        view->insertCurrentRow();
        QCOMPARE(cell(2, C::CobId), std::string(""));
        QCOMPARE(cell(511, C::CobId), std::string("510"));
        view->deleteCurrentRow();
        view->selectCell(511, at(C::CobId));
        view->deleteCurrentRow();
        QVERIFY(view->hasUnsavedEdits());
        for (int step = 0; step < 3; ++step) model().undoStack().undo();
        QVERIFY(view->table() == frames);
        QVERIFY(!view->hasUnsavedEdits());
    }

    void enterMovesOnOnlyWithItsSwitch()
    {
        showActive();
        view->selectCell(511, at(C::Mnemonic));
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->currentIndex(), index(511, C::Mnemonic));
        session.context.jumpTable = true;
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->currentIndex(), index(0, C::Enable));
        // Enter ending an edit commits it and moves on.
        view->selectCell(0, at(C::CobId));
        QTest::keyClicks(view.get(), "2");
        QTest::keyClicks(QApplication::focusWidget(), "91");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(cell(0, C::CobId), std::string("291"));
        QTRY_COMPARE(view->currentIndex(), index(0, C::CanType));
    }

    void aDoubleClickOnATitleSizesItsColumnWithItsSwitch()
    {
        showActive();
        const int dim = model().modelColumn(at(C::Dim));
        model().setData(index(7, C::Dim), QStringLiteral("a rather long text in a narrow column, far longer than a "
                                                         "column grows by itself to show what is typed"));
        const int before = view->columnWidth(dim);
        QHeaderView* titles = view->horizontalHeader();
        const QPoint title(titles->sectionViewportPosition(dim) + 10, titles->height() / 2);
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(view->columnWidth(dim), before);
        session.context.doubleClickAutoSize = true;
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, title);
        QVERIFY(view->columnWidth(dim) > before + 100);
    }

    // A list cell edits like a spreadsheet cell: the typed keys add up, Enter
    // commits, and the text is matched to the list.
    void typedListCellsKeepEveryKey()
    {
        showActive();
        view->setStoredTable(StoredTable::CanTransmit);
        const auto typeInto = [&](std::size_t row, std::size_t column, const QString& keys, Qt::Key end) {
            QVERIFY(typeIntoCell(*view, row, column, keys, end));
        };
        const struct {
            std::size_t column;
            const char* keys;
            const char* stored;
        } cases[] = {
            {at(C::Byte1), "1439", "1439"},
            {at(C::Byte1) + 1, "12", "12"},
            {at(C::Byte1) + 2, "100", "100"},
            {at(C::Byte1) + 3, "012", "12"},
            {at(C::Byte1) + 4, "none", "None"},
            {at(C::Byte1) + 7, " 7 ", "7"},
            {at(C::CanType), "2.0b (29 bits)", "2.0B (29 bits)"},
        };
        for (const auto& c : cases) {
            typeInto(0, c.column, QString::fromLatin1(c.keys), Qt::Key_Return);
            QCOMPARE(view->table().cell(0, c.column), std::string(c.stored));
        }
        QCOMPARE(recording.prompt.errors, QStringList());
        // Tab commits too, and a text the list does not hold is refused: the cell keeps its value.
        typeInto(0, at(C::Byte1), "1440", Qt::Key_Tab);
        QCOMPARE(cell(0, C::Byte1), std::string("1439"));
        QTRY_COMPARE(recording.prompt.errors, QStringList{"Error row 1!! Byte1 must be between 0 and 1439 or None"});
        // The keyboard stays on the refused cell, where the user corrects it.
        QCOMPARE(view->currentIndex(), index(0, C::Byte1));
        QCOMPARE(view->selectionModel()->selectedIndexes(), QModelIndexList{index(0, C::Byte1)});
        typeInto(1, at(C::CanType), "29 bits", Qt::Key_Return);
        QTRY_COMPARE(recording.prompt.errors.size(), 2);
        QCOMPARE(recording.prompt.errors.back(),
                 QStringLiteral("Error row 2!! Type must be 2.0A (11 bits) or 2.0B (29 bits)"));
        QCOMPARE(cell(1, C::CanType), std::string(""));
        // F2 and Alt+Down open the list; a choice in it commits at once.
        view->selectCell(2, at(C::Byte1) + 1);
        QTest::keyClick(view.get(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        auto* list = qobject_cast<QComboBox*>(view->indexWidget(index(2, static_cast<C>(at(C::Byte1) + 1))));
        QVERIFY(list && list->view()->isVisible());
        // The list opens on its first item, None; the next is 0.
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QTRY_VERIFY(!view->indexWidget(index(2, static_cast<C>(at(C::Byte1) + 1))));
        QCOMPARE(view->table().cell(2, at(C::Byte1) + 1), std::string("0"));
        // Typing over a text cell replaces it.
        typeInto(0, at(C::Mnemonic), "Pump", Qt::Key_Return);
        typeInto(0, at(C::Mnemonic), "Fan", Qt::Key_Return);
        QCOMPARE(cell(0, C::Mnemonic), std::string("Fan"));
    }

    // A row checked as OK would check it, soon after each change: the failing
    // cell is marked with the message, and the mark goes when the row passes.
    // A mark that comes while the cell is edited (a check queued before the
    // first key, as a paste's checks may be) keeps what is being typed.
    void aMarkOnTheCellBeingEditedKeepsWhatIsTyped()
    {
        showActive();
        view->selectCell(0, at(C::CobId));
        QTest::keyClick(view.get(), '0');
        QWidget* editor = view->indexWidget(view->currentIndex());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("x1"));
        view->tableModel().setRowProblem(0, RowProblem{at(C::CobId), QStringLiteral("Error row 1!! a mark")});
        QTest::keyClicks(editor, QStringLiteral("81"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(view->table().cell(0, at(C::CobId)), std::string("0x181"));
    }

    void aLiveMarkAppearsOnTheFailingCellAndClearsWhenItIsCorrected()
    {
        showActive();
        view->setLiveCheck([](const TextTable& table, std::size_t row) {
            return checkFrameRow(StoredTable::CanTransmit, table, row);
        });
        QVERIFY(typeIntoCell(*view, 0, at(C::CobId), "3000"));
        QVERIFY(typeIntoCell(*view, 0, at(C::Dim), "2"));
        view->selectCell(0, at(C::CanType));
        view->pasteText(QStringLiteral("2.0A (11 bits)"));
        const QString message = QStringLiteral("Error row 1!! CobID must be between 0 and 2047");
        QTRY_COMPARE(model().data(index(0, C::CobId), kProblemRole).toString(), message);
        QCOMPARE(model().data(index(0, C::CobId), Qt::ToolTipRole).toString(), message);
        QCOMPARE(model().data(index(0, C::Dim), kProblemRole).toString(), QString());
        QCOMPARE(view->liveCheck()->problemRows(), std::vector<std::size_t>{0});
        // The next check in the row, once the first passes; then none.
        QVERIFY(typeIntoCell(*view, 0, at(C::CobId), "2047"));
        QVERIFY(typeIntoCell(*view, 0, at(C::Dim), "9"));
        QTRY_COMPARE(model().data(index(0, C::Dim), kProblemRole).toString(),
                     QStringLiteral("Error row 1!! Dimension must be between 1 and 8"));
        QCOMPARE(model().data(index(0, C::CobId), kProblemRole).toString(), QString());
        QVERIFY(typeIntoCell(*view, 0, at(C::Dim), "8"));
        QTRY_COMPARE(view->liveCheck()->problemCount(), std::size_t{0});
        QCOMPARE(model().data(index(0, C::Dim), kProblemRole).toString(), QString());
        // Undo brings the problem back; a new content is checked afresh.
        QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(view->liveCheck()->problemCount(), std::size_t{1});
        view->load(makeTable(kTransmitFrameColumns));
        QTRY_COMPARE(view->liveCheck()->problemCount(), std::size_t{0});
    }

    // Ctrl+D: the first selected cell of each column into the cells below
    // it, in one step of the undo history; what a column refuses is named.
    void ctrlDFillsDownInOneUndoStepAndNamesWhatItRefused()
    {
        showActive();
        view->setStoredTable(StoredTable::CanTransmit);
        view->selectCell(0, at(C::Time));
        view->pasteText(QStringLiteral("250\n\n\n17"));
        // A hand-edited Byte1 the list does not hold.
        TextTable odd = view->table();
        odd.setCell(0, at(C::Byte1), "5000");
        view->load(std::move(odd));
        view->selectCell(0, at(C::Time));
        view->selectionModel()->select(QItemSelection(index(0, C::Time), index(3, C::Byte1)),
                                       QItemSelectionModel::Select);
        QTest::keyClick(view.get(), Qt::Key_D, Qt::ControlModifier);
        for (std::size_t row = 0; row < 4; ++row) QCOMPARE(cell(row, C::Time), std::string("250"));
        QCOMPARE(cell(3, C::Byte1), std::string(""));
        QCOMPARE(
            recording.prompt.errors,
            QStringList(QStringLiteral("3 values were not filled in: a check box takes only Y or N, a list only one "
                                       "of its items, a read-only column none.\nRow 2, Byte1: 5000\nRow 3, "
                                       "Byte1: 5000\nRow 4, Byte1: 5000")));
        QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell(1, C::Time), std::string(""));
        QCOMPARE(cell(3, C::Time), std::string("17"));
        QVERIFY(!model().undoStack().canUndo());
    }

    // Widths in pixels of what the column holds: the old count of characters
    // took the many narrow texts for the widest and cut the hex identifier.
    void aColumnShowsItsWidestTextWholeInPixelsNotCharacters()
    {
        showActive();
        TextTable table = makeTable(kTransmitFrameColumns);
        for (std::size_t row = 0; row < 9; ++row) table.setCell(row, at(C::CobId), "iiiiiiiiiiiiii");
        table.setCell(9, at(C::CobId), "0xdeadbeef");
        table.setCell(10, at(C::CobId), "0x1fffffff");
        view->load(std::move(table));
        const int cobId = model().modelColumn(at(C::CobId));
        const int margin =
            view->columnWidth(cobId) - view->fontMetrics().horizontalAdvance(QStringLiteral("0xdeadbeef"));
        for (const char* text : {"0xdeadbeef", "0x1fffffff", "iiiiiiiiiiiiii"}) {
            QVERIFY2(view->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) < view->columnWidth(cobId), text);
        }
        QVERIFY(margin > 0);
        // A value typed into the column widens it to show the value, up to the cap.
        const int before = view->columnWidth(cobId);
        QVERIFY(typeIntoCell(*view, 11, at(C::CobId), "0x1fffffff 0x1fffffff"));
        const int typed = view->fontMetrics().horizontalAdvance(QStringLiteral("0x1fffffff 0x1fffffff"));
        QVERIFY(view->columnWidth(cobId) > before);
        QVERIFY(view->columnWidth(cobId) > typed);
        view->selectCell(12, at(C::CobId));
        view->pasteText(QString(200, 'W'));
        QCOMPARE(view->columnWidth(cobId), EditingTable::kWidestText);
    }

    // An Enable that Insert Row emptied is neither ticked nor cleared.
    void anEmptyEnableIsDrawnPartlyTickedAsNotSet()
    {
        showActive();
        view->setStoredTable(StoredTable::CanTransmit);
        view->selectCell(2, at(C::CobId));
        view->insertCurrentRow();
        QCOMPARE(cell(2, C::Enable), std::string(""));
        QCOMPARE(model().data(index(2, C::Enable), Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        QCOMPARE(model().data(index(2, C::Enable), Qt::ToolTipRole).toString(), QStringLiteral("not set"));
        // Other check boxes stay cleared when empty; a click ticks it.
        QCOMPARE(model().data(index(2, C::OnTimer), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        view->selectCell(2, at(C::Enable));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(cell(2, C::Enable), std::string("Y"));
    }

    void findGoesFromCellToCellRoundTheTable()
    {
        view->selectCell(0, at(C::CobId));
        view->pasteText(QStringLiteral("Pump\n\nPUMP 2"));
        view->selectCell(5, at(C::Mnemonic));
        view->pasteText(QStringLiteral("pump room"));
        view->selectCell(0, at(C::CobId));
        QVERIFY(view->findText(QStringLiteral("pump")));
        QCOMPARE(view->currentIndex(), index(2, C::CobId));
        QVERIFY(view->findText(QStringLiteral(" pump ")));
        QCOMPARE(view->currentIndex(), index(5, C::Mnemonic));
        QVERIFY(view->findText(QStringLiteral("pump")));
        QCOMPARE(view->currentIndex(), index(0, C::CobId));
        QVERIFY(view->findText(QStringLiteral("pump"), true));
        QCOMPARE(view->currentIndex(), index(5, C::Mnemonic));
        QVERIFY(!view->findText(QStringLiteral("boiler")));
        QCOMPARE(view->currentIndex(), index(5, C::Mnemonic));
    }

    void rowPasteRefusesOrAsksThroughThePrompt()
    {
        RowClipboard clipboard;
        view->pasteCurrentRow(clipboard, false);
        QCOMPARE(recording.prompt.errors.back(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
        clipboard.cells = {"Y", "7"};
        view->pasteCurrentRow(clipboard, true);
        QCOMPARE(recording.prompt.errors.back(),
                 QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it"));

        view->selectCell(0, at(C::CobId));
        view->pasteText(QStringLiteral("0x77"));
        view->copyCurrentRow(clipboard);
        view->selectCell(1, at(C::CobId));
        view->pasteText(QStringLiteral("5"));
        view->pasteCurrentRow(clipboard, true);
        QCOMPARE(recording.prompt.questions.back(),
                 QStringLiteral("Row Already used. Do you want to overwrite the values?"));
        QCOMPARE(cell(1, C::CobId), std::string("5"));
        recording.prompt.answers.push_back(true);
        view->pasteCurrentRow(clipboard, true);
        QCOMPARE(cell(1, C::CobId), std::string("0x77"));
    }
};

QTEST_MAIN(EditingTableTest)
#include "editing_table_test.moc"
