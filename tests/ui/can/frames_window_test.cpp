#include <functional>

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "cell_typing.h"
#include "core/base/folder_lock.h"
#include "core/can/frame_columns.h"
#include "core/platform/paths.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/can/frames_window.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_aids.h"
#include "ui/table_view/text_table_model.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

using R = ReceiveColumn;

std::size_t at(R column)
{
    return static_cast<std::size_t>(column);
}

constexpr R kByte2 = static_cast<R>(static_cast<std::size_t>(R::Byte1) + 1);

} // namespace

class FramesWindowTest : public WindowTestBase {
    Q_OBJECT

private:
    QString receivePath() const { return path("CAN_Receive_Frames.xml"); }

    std::unique_ptr<FramesWindow> open(StoredTable kind)
    {
        auto window = std::make_unique<FramesWindow>(kind, *session_, *services_);
        window->show();
        return window;
    }

    // Types a text into a cell the way the user does: through the model.
    static void type(FramesWindow& window, std::size_t row, R column, const char* text)
    {
        TextTableModel& model = window.table()->tableModel();
        model.setData(model.index(static_cast<int>(row), model.modelColumn(at(column))), QString::fromUtf8(text));
    }

    static const std::string& cell(const FramesWindow& window, std::size_t row, R column)
    {
        return window.table()->table().cell(row, at(column));
    }

private slots:
    void init()
    {
        startSession();
        session_->context.canReceiveFile = pathFromUtf8(receivePath().toStdString());
        session_->context.canSendFile = filePath("CAN_Send_Frames.xml");
    }

    // The size on a screen is table_window_fit_test's.
    void windowsHaveTheirTextsAndColumns()
    {
        auto receive = open(StoredTable::CanReceive);
        QCOMPARE(receive->windowTitle(), QStringLiteral("Receive CAN Frames Set Access"));
        QCOMPARE(receive->table()->tableModel().columnCount(), 14);
        QCOMPARE(receive->btnPasteRow()->text(), QStringLiteral("&Paste Row"));
        QCOMPARE(receive->btnOk()->toolTip(), QStringLiteral("Confirm and save the Receive CAN Frames List"));
        auto transmit = open(StoredTable::CanTransmit);
        QCOMPARE(transmit->windowTitle(), QStringLiteral("Transmit CAN Frames Set Access"));
        QCOMPARE(transmit->table()->tableModel().columnCount(), 16);
        QCOMPARE(transmit->btnDelRow()->toolTip(), QStringLiteral("Delete the selected Row in the table"));
        // Resizable: the table takes what the window gains.
        transmit->resize(1000, 337);
        QApplication::processEvents();
        const int tableHeight = transmit->table()->height();
        transmit->resize(1000, 537);
        QApplication::processEvents();
        QCOMPARE(transmit->table()->height(), tableHeight + 200);
    }

    // Ten buttons are wider than a netbook's screen in some languages: in a
    // narrow window they go on in a second line, none cut, none outside.
    void theButtonsOfANarrowWindowGoOnInASecondLine()
    {
        auto window = open(StoredTable::CanTransmit);
        window->resize(700, 400);
        QApplication::processEvents();
        QCOMPARE(window->width(), 700);
        int lowest = 0;
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isVisible() || button->parentWidget() == window->table()) continue;
            const QRect place(button->mapTo(window.get(), QPoint(0, 0)), button->size());
            QVERIFY2(window->rect().contains(place), qPrintable(button->text()));
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            lowest = std::max(lowest, place.top());
        }
        QVERIFY(lowest > window->btnOk()->mapTo(window.get(), QPoint(0, 0)).y());
    }

    // Every list column of both frame tables, typed key by key: the stored
    // file holds what was typed, as the list spells it.
    void typedListCellsReachTheFileAsTyped()
    {
        for (StoredTable kind : {StoredTable::CanReceive, StoredTable::CanTransmit}) {
            auto window = open(kind);
            QApplication::setActiveWindow(window.get());
            EditingTable& table = *window->table();
            const StoredTableDescriptor& stored = frameTableDefinition(kind).table();
            const auto column = [&](const char* attribute) {
                for (std::size_t c = 0; c < stored.columns.size(); ++c) {
                    if (stored.columns[c].attribute && std::string_view(stored.columns[c].attribute) == attribute)
                        return c;
                }
                return std::size_t{0};
            };
            const auto set = [&](const char* attribute, QVariant value, int role = Qt::EditRole) {
                TextTableModel& model = table.tableModel();
                model.setData(model.index(0, model.modelColumn(column(attribute))), value, role);
            };
            set("COBID", "0x18FF5001");
            set("Dim", "8");
            if (kind == StoredTable::CanReceive) set("TimeOut", "0");
            if (kind == StoredTable::CanTransmit) set("OnChange", Qt::Checked, Qt::CheckStateRole);
            QVERIFY(typeIntoCell(table, 0, column("CAN_Type"), "2.0b (29 bits)"));
            const char* const bytes[] = {"1439", "12", "100", "012", "none", "7", "1000", " 0"};
            for (int n = 1; n <= 8; ++n) {
                const std::string attribute = "Byte" + std::to_string(n);
                QVERIFY(typeIntoCell(table, 0, column(attribute.c_str()), QString::fromLatin1(bytes[n - 1]),
                                     n % 2 ? Qt::Key_Return : Qt::Key_Tab));
            }
            QCOMPARE(recording->prompt.errors, QStringList());
            // A number the list does not hold is refused on the spot; the cell keeps its value.
            QVERIFY(typeIntoCell(table, 0, column("Byte1"), "1440"));
            QTRY_COMPARE(recording->prompt.errors,
                         QStringList{"Error row 1!! Byte1 must be between 0 and 1439 or None"});
            recording->prompt.errors.clear();
            window->btnOkClick();
            QCOMPARE(recording->prompt.errors, QStringList());
            QVERIFY(!window->isVisible());
            const QByteArray file = read(kind == StoredTable::CanReceive ? receivePath() : path("CAN_Send_Frames.xml"));
            QVERIFY2(file.contains("CAN_Type=\"2.0B (29 bits)\""), file.constData());
            QVERIFY2(file.contains("Byte1=\"1439\" Byte2=\"12\" Byte3=\"100\" Byte4=\"12\" Byte5=\"None\" "
                                   "Byte6=\"7\" Byte7=\"1000\" Byte8=\"0\""),
                     file.constData());
        }
    }

    void okWithAnErrorShowsItSelectsTheCellAndWritesNothing()
    {
        auto window = open(StoredTable::CanReceive);
        type(*window, 0, R::CobId, "0x100");
        type(*window, 0, R::CanType, "2.0A (11 bits)");
        type(*window, 0, R::Dim, "2");
        type(*window, 0, R::TimeOut, "0");
        type(*window, 0, kByte2, "1500");
        // A frame typed below an empty row is checked too.
        type(*window, 2, R::CobId, "3000");
        type(*window, 2, R::CanType, "2.0A (11 bits)");
        type(*window, 2, R::Dim, "1");
        type(*window, 2, R::TimeOut, "250");
        window->btnOkClick();
        QCOMPARE(recording->prompt.errors,
                 QStringList(QStringLiteral("Error row 1!! Byte2 must be between 0 and 1439 or None")));
        QVERIFY(window->isVisible());
        QVERIFY(!QFile::exists(receivePath()));
        const TextTableModel& model = window->table()->tableModel();
        QCOMPARE(window->table()->currentIndex(), model.index(0, model.modelColumn(at(kByte2))));

        type(*window, 0, kByte2, "None");
        window->btnOkClick();
        QCOMPARE(recording->prompt.errors.back(), QStringLiteral("Error row 3!! CobID must be between 0 and 2047"));
        QCOMPARE(window->table()->currentIndex().row(), 2);

        type(*window, 2, R::CobId, "0x7FF");
        window->btnOkClick();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(
            read(receivePath()),
            QByteArray("<Receive_Frames>"
                       "<row Enable=\"Y\" COBID=\"0x100\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" TimeOut=\"0\" "
                       "Byte1=\"\" Byte2=\"None\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" "
                       "Mnemonic=\"\"/>"
                       "<row Enable=\"Y\" COBID=\"0x7FF\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" TimeOut=\"250\" "
                       "Byte1=\"\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" "
                       "Mnemonic=\"\"/>"
                       "</Receive_Frames><!--SW_VERSION = 1.001-->"));

        // The next opening shows the stored rows, without the gap.
        window->show();
        QCOMPARE(cell(*window, 1, R::CobId), std::string("0x7FF"));
        QVERIFY(!window->table()->hasUnsavedEdits());
    }

    // The rows OK would refuse are listed as they are typed; F8 and
    // Shift+F8 go from one to the next, Enter on a line of the list goes to
    // its cell, and the status line says what is wrong and what the cell takes.
    void theProblemsListAndTheStatusLineLeadTheKeyboardToEachProblem()
    {
        auto window = open(StoredTable::CanReceive);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        EditingTable& table = *window->table();
        TableAids& aids = *window->aids();
        const TextTableModel& model = table.tableModel();
        const auto cellIndex = [&](std::size_t row, R column) {
            return model.index(static_cast<int>(row), model.modelColumn(at(column)));
        };
        type(*window, 0, R::CobId, "0x100");
        type(*window, 0, R::Dim, "2");
        type(*window, 1, R::CobId, "0x101");
        type(*window, 1, R::Dim, "1");
        type(*window, 1, R::TimeOut, "0");
        type(*window, 4, R::CobId, "0x102");
        type(*window, 4, R::Dim, "1");
        type(*window, 4, R::TimeOut, "0");
        type(*window, 4, R::Byte1, "1500");
        const QString first = QStringLiteral("Error row 1!! TimeOut must be between 0 and 100000000 milliseconds");
        const QString fifth = QStringLiteral("Error row 5!! Byte1 must be between 0 and 1439 or None");
        QTRY_COMPARE(aids.problemsList()->count(), 2);
        QCOMPARE(aids.problemCount()->text(),
                 QStringLiteral("2 problems: F8 goes to the next, Shift+F8 to the one before"));
        QVERIFY(!aids.problemsPanel()->isVisible());

        table.selectCell(1, at(R::CobId));
        QTest::keyClick(&table, Qt::Key_F8);
        QCOMPARE(table.currentIndex(), cellIndex(4, R::Byte1));
        QVERIFY(aids.problemsPanel()->isVisible());
        QCOMPARE(aids.problemsList()->currentItem()->text(), fifth);
        QCOMPARE(aids.problemText()->text(), fifth);
        QCOMPARE(aids.hintText()->text(),
                 QStringLiteral("Insert the position of DeviceNet array where put the byte 1 of CAN frame"));
        QVERIFY(table.hasFocus());
        // Round the end, and back.
        QTest::keyClick(&table, Qt::Key_F8);
        QCOMPARE(table.currentIndex(), cellIndex(0, R::TimeOut));
        QTest::keyClick(&table, Qt::Key_F8, Qt::ShiftModifier);
        QCOMPARE(table.currentIndex(), cellIndex(4, R::Byte1));

        // The list from the keyboard: a line, Enter, its cell.
        aids.problemsList()->setFocus();
        QTest::keyClick(aids.problemsList(), Qt::Key_Up);
        QTest::keyClick(aids.problemsList(), Qt::Key_Return);
        QCOMPARE(table.currentIndex(), cellIndex(0, R::TimeOut));
        QVERIFY(table.hasFocus());
        QCOMPARE(aids.problemText()->text(), first);
        // Corrected, the problem leaves the list; Escape in the list or the
        // table closes it, not the window.
        type(*window, 0, R::TimeOut, "0");
        QTRY_COMPARE(aids.problemsList()->count(), 1);
        QCOMPARE(aids.problemText()->text(), QString());
        aids.problemsList()->setFocus();
        QTest::keyClick(aids.problemsList(), Qt::Key_Escape);
        QVERIFY(!aids.problemsPanel()->isVisible());
        QVERIFY(table.hasFocus());
        QTest::keyClick(&table, Qt::Key_F8);
        QVERIFY(aids.problemsPanel()->isVisible());
        QTest::keyClick(&table, Qt::Key_Escape);
        QVERIFY(!aids.problemsPanel()->isVisible());
        QVERIFY(window->isVisible());
        QVERIFY(recording->prompt.questions.isEmpty());
        // OK still stops at the first problem with its message.
        window->btnOkClick();
        QCOMPARE(recording->prompt.errors, QStringList{fifth});
    }

    // Ctrl+F opens the find bar; Enter and F3 find on, Shift+F3 back, and
    // Escape closes the bar, not the window.
    void ctrlFFindsATextInTheTable()
    {
        auto window = open(StoredTable::CanReceive);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        EditingTable& table = *window->table();
        TableAids& aids = *window->aids();
        type(*window, 1, R::Mnemonic, "Boiler flow");
        type(*window, 6, R::Mnemonic, "boiler return");
        QTest::keyClick(&table, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(aids.findBar()->isVisible());
        QVERIFY(aids.findField()->hasFocus());
        QTest::keyClicks(aids.findField(), "BOILER");
        QTest::keyClick(aids.findField(), Qt::Key_Return);
        QCOMPARE(table.currentIndex().row(), 1);
        QTest::keyClick(aids.findField(), Qt::Key_F3);
        QCOMPARE(table.currentIndex().row(), 6);
        QTest::keyClick(aids.findField(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(table.currentIndex().row(), 1);
        aids.findField()->setText(QStringLiteral("pump"));
        QTest::keyClick(aids.findField(), Qt::Key_Return);
        QCOMPARE(aids.findResult()->text(), QStringLiteral("Not found: pump"));
        QCOMPARE(table.currentIndex().row(), 1);
        QTest::keyClick(aids.findField(), Qt::Key_Escape);
        QVERIFY(!aids.findBar()->isVisible());
        QVERIFY(window->isVisible());
        QVERIFY(table.hasFocus());
    }

    // OK once kept the keyboard: the correction typed after the error went
    // nowhere, and Enter pressed OK again.
    void aFailedOkPutsTheKeyboardOnTheCellInError()
    {
        auto window = open(StoredTable::CanReceive);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        type(*window, 0, R::CobId, "0x100");
        type(*window, 0, R::Dim, "2");
        type(*window, 0, R::TimeOut, "0");
        type(*window, 0, kByte2, "1500");
        window->btnOk()->setFocus();
        QTest::keyClick(window->btnOk(), Qt::Key_Space);
        QCOMPARE(recording->prompt.errors,
                 QStringList(QStringLiteral("Error row 1!! Byte2 must be between 0 and 1439 or None")));
        QVERIFY(window->table()->hasFocus());

        // The first key opens the cell's editor, which takes the others.
        settleBeforeTyping();
        QTest::keyClick(window->table(), '1');
        QTest::keyClicks(QApplication::focusWidget(), "4");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(cell(*window, 0, kByte2), std::string("14"));
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(window->isVisible());
    }

    void aFailedSaveIsReportedAndTheEditsStay()
    {
        // A folder where the file belongs: the write fails whoever runs the test.
        QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("CAN_Receive_Frames.xml")));
        auto window = open(StoredTable::CanReceive);
        type(*window, 0, R::CobId, "0x100");
        type(*window, 0, R::CanType, "2.0A (11 bits)");
        type(*window, 0, R::Dim, "1");
        type(*window, 0, R::TimeOut, "0");
        window->btnOkClick();
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith(receivePath() + ": "));
        QVERIFY(recording->prompt.errors.front().size() > (receivePath() + ": ").size());
        QVERIFY(window->isVisible());
        QVERIFY(window->table()->hasUnsavedEdits());
        QCOMPARE(cell(*window, 0, R::CobId), std::string("0x100"));
        QVERIFY(QFileInfo(receivePath()).isDir());
    }

    void leavingWithUnsavedEditsAsksFirst()
    {
        write(receivePath(), "<Receive_Frames><row COBID=\"1\"/></Receive_Frames>");
        auto window = open(StoredTable::CanReceive);
        // Without edits Cancel leaves at once.
        window->btnCancel()->click();
        QVERIFY(!window->isVisible());
        QVERIFY(recording->prompt.questions.isEmpty());

        const QString question =
            QStringLiteral("Do you want to exit without saving the changes to the Receive CAN Frames List?");
        window->show();
        type(*window, 0, R::CobId, "2");
        window->btnCancel()->click();
        QVERIFY(window->isVisible());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        window->close();
        QVERIFY(window->isVisible());
        QCOMPARE(recording->prompt.questions, QStringList(3, question));

        recording->prompt.answers.push_back(true);
        window->close();
        QVERIFY(!window->isVisible());
        window->show();
        QCOMPARE(cell(*window, 0, R::CobId), std::string("1"));
        QCOMPARE(read(receivePath()), QByteArray("<Receive_Frames><row COBID=\"1\"/></Receive_Frames>"));

        // A cell still being typed in counts as an edit.
        const TextTableModel& model = window->table()->tableModel();
        window->table()->edit(model.index(0, model.modelColumn(at(R::Mnemonic))));
        window->close();
        QVERIFY(window->isVisible());
        QCOMPARE(recording->prompt.questions.size(), 5);
    }

    void rowButtonsActOnTheCurrentRowAndAreUndone()
    {
        write(receivePath(), "<Receive_Frames><row COBID=\"1\"/><row COBID=\"2\"/><row COBID=\"3\"/></Receive_Frames>");
        auto window = open(StoredTable::CanReceive);
        EditingTable& table = *window->table();
        table.selectCell(1, at(R::CobId));
        window->btnInsRowClick();
        QCOMPARE(cell(*window, 2, R::CobId), std::string("2"));
        QCOMPARE(cell(*window, 1, R::Enable), std::string(""));

        window->btnDelRowClick();
        QCOMPARE(recording->prompt.questions.back(), QStringLiteral("Are you sure to delete the Row number 2"));
        QCOMPARE(cell(*window, 1, R::CobId), std::string(""));
        recording->prompt.answers.push_back(true);
        table.selectCell(0, at(R::CobId));
        window->btnDelRowClick();
        QCOMPARE(cell(*window, 0, R::CobId), std::string(""));
        QCOMPARE(cell(*window, 1, R::CobId), std::string("2"));

        table.tableModel().undoStack().undo();
        table.tableModel().undoStack().undo();
        QCOMPARE(cell(*window, 0, R::CobId), std::string("1"));
        QCOMPARE(cell(*window, 1, R::CobId), std::string("2"));
        QCOMPARE(cell(*window, 1, R::Enable), std::string("Y"));
        QVERIFY(!table.hasUnsavedEdits());
    }

    void aRowCopiedInOneWindowIsPastedInAnotherOnlyAfterACopyThere()
    {
        write(receivePath(), "<Receive_Frames><row COBID=\"0x10\" Mnemonic=\"Boiler\"/></Receive_Frames>");
        auto receive = open(StoredTable::CanReceive);
        auto transmit = open(StoredTable::CanTransmit);
        receive->btnCopyRowClick();
        QVERIFY(receive->doCopy());
        transmit->btnPasteRowClick();
        QCOMPARE(recording->prompt.errors.back(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
        transmit->btnCopyRowClick();
        receive->table()->selectCell(1, at(R::CobId));
        receive->btnPasteRowClick();
        QCOMPARE(recording->prompt.errors.back(),
                 QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it"));

        // Within the window the copied row lands on an empty row without a question.
        receive->btnCopyRowClick();
        receive->table()->selectCell(3, at(R::CobId));
        receive->btnPasteRowClick();
        QCOMPARE(cell(*receive, 3, R::Mnemonic), std::string(""));
        receive->table()->selectCell(0, at(R::CobId));
        receive->btnCopyRowClick();
        receive->table()->selectCell(3, at(R::CobId));
        receive->btnPasteRowClick();
        QCOMPARE(cell(*receive, 3, R::CobId), std::string("0x10"));
        QCOMPARE(cell(*receive, 3, R::Mnemonic), std::string("Boiler"));
        QVERIFY(recording->prompt.questions.isEmpty());

        // A new opening forgets the copy.
        receive->hide();
        receive->show();
        QVERIFY(!receive->doCopy());
    }

    void anUnreadableFileIsReportedAndOnlyReplacedAfterAsking()
    {
        const QByteArray broken = "<Receive_Frames><row COBID=\"1\"></Receive_Frames>";
        write(receivePath(), broken);
        auto window = open(StoredTable::CanReceive);
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith(receivePath() + ": "));
        QVERIFY(recording->prompt.errors.front().contains(QStringLiteral("at offset")));
        // Its box came over the window fitted to the screen, not where the window stood before.
        QCOMPARE(recording->prompt.errorsOver, QList<QRect>{window->frameGeometry()});
        QCOMPARE(cell(*window, 0, R::CobId), std::string(""));

        type(*window, 0, R::CobId, "5");
        type(*window, 0, R::Dim, "1");
        type(*window, 0, R::TimeOut, "0");
        window->btnOkClick();
        QCOMPARE(recording->prompt.questions.size(), 1);
        QVERIFY(recording->prompt.questions.front().endsWith(receivePath()));
        QVERIFY(window->isVisible());
        QCOMPARE(read(receivePath()), broken);

        recording->prompt.answers.push_back(true);
        window->btnOkClick();
        QVERIFY(!window->isVisible());
        QVERIFY(read(receivePath()).contains("COBID=\"5\""));
    }

    // A copied folder's CAN_RECEIVE_FRAMES.XML is the window's file: damaged,
    // it is replaced only after asking, under the name it has.
    void aDamagedFileInAnotherLetterCaseIsOnlyReplacedAfterAsking()
    {
        const QString copied = path("CAN_RECEIVE_FRAMES.XML");
        const QByteArray broken = "<Receive_Frames><row COBID=\"1\"></Receive_Frames>";
        write(copied, broken);
        auto window = open(StoredTable::CanReceive);
        QCOMPARE(recording->prompt.errors.size(), 1);
        type(*window, 0, R::CobId, "5");
        type(*window, 0, R::Dim, "1");
        type(*window, 0, R::TimeOut, "0");
        window->btnOkClick();
        QCOMPARE(recording->prompt.questions.size(), 1);
        QCOMPARE(read(copied), broken);
        recording->prompt.answers.push_back(true);
        window->btnOkClick();
        QVERIFY(!window->isVisible());
        QVERIFY(read(copied).contains("COBID=\"5\""));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files).filter(QStringLiteral(".xml"), Qt::CaseInsensitive),
                 QStringList{QStringLiteral("CAN_RECEIVE_FRAMES.XML")});
    }

    // OK while tessera-cli import-ede writes the configuration: both would
    // write back what they read, and one's change would be lost. The window
    // names the other program, stores nothing and keeps the edits.
    void whileAnotherProgramWritesTheConfigurationOkStoresNothingAndSaysWho()
    {
        setLockHolderName("tessera-cli import-ede");
        FolderLock other = lockFolder(pathFromUtf8(folder_->path().toStdString()), std::chrono::milliseconds(0));
        setLockHolderName("tessera");
        QVERIFY(other.held());
        setWriterWaitForTests(std::chrono::milliseconds(50));
        auto window = open(StoredTable::CanReceive);
        type(*window, 0, R::CobId, "0x100");
        type(*window, 0, R::Dim, "1");
        type(*window, 0, R::TimeOut, "0");
        window->btnOkClick();
        setWriterWaitForTests(kWriterWait);
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith(
            QStringLiteral("Error! Another program is writing this configuration: tessera-cli import-ede (process ")));
        QVERIFY(window->isVisible());
        QVERIFY(!QFileInfo::exists(receivePath()));
        other.release();
        window->btnOkClick();
        QVERIFY(!window->isVisible());
        QVERIFY(read(receivePath()).contains("COBID=\"0x100\""));
    }

    void rowsBeyondTheTableAreReported()
    {
        QByteArray xml = "<Transmit_Frames>";
        for (int i = 0; i < 515; ++i) xml += "<row COBID=\"" + QByteArray::number(i) + "\"/>";
        write(path("CAN_Send_Frames.xml"), xml + "</Transmit_Frames>");
        auto window = open(StoredTable::CanTransmit);
        QCOMPARE(recording->prompt.errors,
                 QStringList(QStringLiteral("3 rows of the file beyond the table's 512 were not loaded; OK stores only "
                                            "the rows shown.")));
        QCOMPARE(window->table()->table().cell(511, static_cast<std::size_t>(TransmitColumn::CobId)),
                 std::string("511"));
    }

    void okWarnsAfterSavingOfTheOverlapsItAdds()
    {
        session_->context.bacnetAccessFile = filePath("BACnet_Master_Access.xml");
        write(path("BACnet_Master_Access.xml"),
              "<BACnet_Master_Access><BACnet_Read><row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.0.20\" "
              "Object_Type=\"Analog Input\" Instance=\"3\" NumByte=\"4\" Position=\"10\" StartBit=\"0\"/>"
              "</BACnet_Read><BACnet_Write/></BACnet_Master_Access>");
        auto window = open(StoredTable::CanReceive);
        type(*window, 0, R::CobId, "0x181");
        type(*window, 0, R::CanType, "2.0A (11 bits)");
        type(*window, 0, R::Dim, "2");
        type(*window, 0, R::TimeOut, "0");
        type(*window, 0, R::Byte1, "12");
        type(*window, 0, kByte2, "20");
        window->btnOkClick();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(read(receivePath()).contains("Byte1=\"12\""));
        QCOMPARE(recording->prompt.warnings,
                 QStringList("Saved. Warning: these positions of the exchange memory are now written by more than "
                             "one value:\n12: read row 1: 192.168.0.20 Analog Input 3, byte 3; receive row 1: CAN "
                             "0x181 byte 1"));

        // Saved again, the overlap is no longer new; a byte moved onto the read is.
        window->show();
        window->btnOkClick();
        QCOMPARE(recording->prompt.warnings.size(), 1);
        window->show();
        type(*window, 0, kByte2, "13");
        window->btnOkClick();
        QCOMPARE(recording->prompt.warnings.size(), 2);
        QVERIFY(recording->prompt.warnings.back().endsWith(QStringLiteral("\n13: read row 1: 192.168.0.20 Analog "
                                                                          "Input 3, byte 4; receive row 1: CAN 0x181 "
                                                                          "byte 2")));
        QVERIFY(recording->prompt.errors.isEmpty());

        // A frame typed in row 3, below an empty row, is stored as row 2: the
        // warning names it so and says why.
        window->show();
        type(*window, 2, R::CobId, "0x182");
        type(*window, 2, R::CanType, "2.0A (11 bits)");
        type(*window, 2, R::Dim, "1");
        type(*window, 2, R::TimeOut, "0");
        type(*window, 2, R::Byte1, "11");
        window->btnOkClick();
        QCOMPARE(recording->prompt.warnings.size(), 3);
        QVERIFY(recording->prompt.warnings.back().startsWith(QStringLiteral(
            "Empty rows between the rows in use were closed up on saving: the rows below them moved up")));
        QVERIFY(recording->prompt.warnings.back().endsWith(
            QStringLiteral("\n11: read row 1: 192.168.0.20 Analog Input 3, byte 2; receive row 2: CAN 0x182 byte 1")));
    }

    void stepsFourAndFiveOpenTheFrameWindows()
    {
        QTemporaryDir home;
        QDir(home.path()).mkpath("PROJECTS/Plant/bin");
        Configurator app(home.path(), *services_);
        activateConfiguration(app.session().context, "Plant");
        QList<FramesWindow*> opened;
        for (QPushButton* step : {app.mainWindow().btnCanRecFrames(), app.mainWindow().btnCanSendFrames()}) {
            QTimer::singleShot(0, [&] {
                auto* window = qobject_cast<FramesWindow*>(QApplication::activeModalWidget());
                opened.append(window);
                if (window) window->reject();
            });
            app.mainWindow().btnClick(step);
        }
        QCOMPARE(opened, (QList<FramesWindow*>{&app.receiveCan(), &app.transmitCan()}));
        QCOMPARE(app.receiveCan().kind(), StoredTable::CanReceive);
        QCOMPARE(app.transmitCan().kind(), StoredTable::CanTransmit);
    }
};

QTEST_MAIN(FramesWindowTest)
#include "frames_window_test.moc"
