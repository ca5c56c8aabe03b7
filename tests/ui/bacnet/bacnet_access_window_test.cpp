#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "cell_typing.h"
#include "core/bacnet/request_columns.h"
#include "core/platform/paths.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_aids.h"
#include "ui/table_view/text_table_model.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

using R = ReadColumn;
using W = WriteColumn;

template <typename Column> std::size_t at(Column column)
{
    return static_cast<std::size_t>(column);
}

template <typename Column> StoredTable tableOf()
{
    return std::is_same_v<Column, ReadColumn> ? StoredTable::BacnetRead : StoredTable::BacnetWrite;
}

const QString kSelectType = QStringLiteral("Select the BACnet Type in the \"Set Communication\" section");

} // namespace

class BacnetAccessWindowTest : public WindowTestBase {
    Q_OBJECT

private:
    QString accessPath() const { return path("BACnet_Master_Access.xml"); }

    void writeBacnetType(int type)
    {
        write(path("ParGen.xml"),
              "<Par_Gen><BACnet_Master_Type>" + QByteArray::number(type) + "</BACnet_Master_Type></Par_Gen>");
    }

    std::unique_ptr<BacnetAccessWindow> open()
    {
        auto window = std::make_unique<BacnetAccessWindow>(*session_, *services_);
        window->show();
        return window;
    }

    // Types a text into a cell the way the user does: through the model.
    template <typename Column>
    static void type(BacnetAccessWindow& window, std::size_t row, Column column, const char* text)
    {
        TextTableModel& model = window.table(tableOf<Column>())->tableModel();
        model.setData(model.index(static_cast<int>(row), model.modelColumn(at(column))), QString::fromUtf8(text));
    }

    template <typename Column>
    static const std::string& cell(const BacnetAccessWindow& window, std::size_t row, Column column)
    {
        return window.table(tableOf<Column>())->table().cell(row, at(column));
    }

    static QString title(const BacnetAccessWindow& window, StoredTable which)
    {
        return window.table(which)->tableModel().columnTitle(at(R::Address));
    }

    static bool addressShown(const BacnetAccessWindow& window, StoredTable which)
    {
        const EditingTable& table = *window.table(which);
        return !table.isColumnHidden(table.tableModel().modelColumn(at(R::Address)));
    }

    // A valid write request in a row, for BACnet/IP.
    static void typeWrite(BacnetAccessWindow& window, std::size_t row, const char* address)
    {
        type(window, row, W::Address, address);
        type(window, row, W::ObjectType, "Analog Value");
        type(window, row, W::DataType, "Real");
        type(window, row, W::Instance, "3");
        type(window, row, W::Property, "Present Value (85)");
        type(window, row, W::Priority, "8");
        type(window, row, W::NumByte, "4");
        type(window, row, W::MaxError, "0");
        type(window, row, W::Position, "0");
    }

private slots:
    void init()
    {
        startSession();
        session_->context.parGenFile = filePath("ParGen.xml");
        session_->context.bacnetAccessFile = pathFromUtf8(accessPath().toStdString());
    }

    void windowHasItsTextsAndColumns()
    {
        writeBacnetType(0);
        auto window = open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Set BACnet Access"));
        QCOMPARE(window->pageControl()->tabText(0), QStringLiteral("BACnet &Read"));
        QCOMPARE(window->pageControl()->tabText(1), QStringLiteral("BACnet &Write"));
        const QStringList buttons = {window->btnOk()->text(), window->btnCancel()->text(), window->btnDelRow()->text(),
                                     window->btnInsRow()->text(), window->btnImportCsv()->text()};
        QCOMPARE(buttons, (QStringList{"&OK", "&Cancel", "&Delete Row", "&Insert Row", "Im&port EDE"}));
        QCOMPARE(window->table(StoredTable::BacnetRead)->tableModel().columnCount(), 15);
        QCOMPARE(window->table(StoredTable::BacnetWrite)->tableModel().columnCount(), 19);
        QCOMPARE(window->table(StoredTable::BacnetWrite)->tableModel().columnTitle(at(W::OnTimer)),
                 QStringLiteral("Timer"));
    }

    void theAddressColumnFollowsTheBacnetTypeAtEveryShowing()
    {
        auto window = open();
        QCOMPARE(recording->prompt.errors, QStringList(kSelectType));
        QCOMPARE(window->bacnetType(), 0);
        QCOMPARE(title(*window, StoredTable::BacnetRead), QStringLiteral("IP Address"));

        writeBacnetType(1);
        window->pageControl()->setCurrentIndex(1);
        window->hide();
        window->show();
        QCOMPARE(window->pageControl()->currentIndex(), 0);
        for (StoredTable which : {StoredTable::BacnetRead, StoredTable::BacnetWrite}) {
            QCOMPARE(title(*window, which), QStringLiteral("Slave ID"));
            QVERIFY(addressShown(*window, which));
        }
        // A language change keeps the title of the type.
        window->setLang();
        QCOMPARE(title(*window, StoredTable::BacnetWrite), QStringLiteral("Slave ID"));

        writeBacnetType(2);
        window->hide();
        window->show();
        QVERIFY(!addressShown(*window, StoredTable::BacnetRead));
        QVERIFY(!addressShown(*window, StoredTable::BacnetWrite));

        writeBacnetType(0);
        window->hide();
        window->show();
        QVERIFY(addressShown(*window, StoredTable::BacnetWrite));
        QCOMPARE(title(*window, StoredTable::BacnetWrite), QStringLiteral("IP Address"));
        QCOMPARE(recording->prompt.errors.size(), 1);
    }

    void okWithAnErrorShowsItOnItsTabAndWritesNothing()
    {
        writeBacnetType(0);
        auto window = open();
        typeWrite(*window, 0, "10.0.0.1");
        // A request typed below an empty row is checked and stored too.
        typeWrite(*window, 2, "10.0.0.3");
        type(*window, 2, W::DataType, "Unsigned Int");
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->btnOk()->setFocus();
        QTest::keyClick(window->btnOk(), Qt::Key_Space);
        // The keyboard is on the cell in error, for the correction.
        QVERIFY(window->table(StoredTable::BacnetWrite)->hasFocus());
        QCOMPARE(recording->prompt.errors,
                 QStringList(
                     QStringLiteral("Error in Write, row 3!! Data Type is not correct. Aspected Data Type is Real")));
        QVERIFY(window->isVisible());
        QVERIFY(!QFile::exists(accessPath()));
        QCOMPARE(window->pageControl()->currentIndex(), 1);
        const EditingTable& table = *window->table(StoredTable::BacnetWrite);
        QCOMPARE(table.currentIndex(), table.tableModel().index(2, table.tableModel().modelColumn(at(W::DataType))));

        type(*window, 2, W::DataType, "Real");
        window->btnOkClick();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        const QByteArray stored = read(accessPath());
        QVERIFY(stored.startsWith("<BACnet_Master_Access><BACnet_Read/><BACnet_Write><row Enable=\"Y\" "
                                  "IP_Address_Slave_ID=\"10.0.0.1\" Object_Type=\"Analog Value\""));
        QCOMPARE(stored.count("<row "), 2);

        // The next opening shows the stored requests, without the gap.
        window->show();
        QCOMPARE(cell(*window, 1, W::Address), std::string("10.0.0.3"));
        QVERIFY(!window->table(StoredTable::BacnetWrite)->hasUnsavedEdits());
    }

    // Every list column of both request tables, typed key by key, and the
    // combo cells that take typed text: the stored file holds what was typed.
    void typedCellsReachTheFileAsTyped()
    {
        writeBacnetType(0);
        auto window = open();
        QApplication::setActiveWindow(window.get());
        EditingTable& reads = *window->table(StoredTable::BacnetRead);
        EditingTable& writes = *window->table(StoredTable::BacnetWrite);
        type(*window, 0, R::Address, "10.0.0.1");
        type(*window, 0, R::Instance, "1");
        type(*window, 0, R::NumByte, "4");
        type(*window, 0, R::PollTime, "1000");
        type(*window, 0, R::MaxError, "0");
        type(*window, 0, R::EnableDestination, "Y");
        type(*window, 0, R::DestinationNetwork, "5");
        type(*window, 0, R::DestinationAddress, "1,2,3");
        // Typing over a combo cell that takes typed text replaces its text.
        QVERIFY(typeIntoCell(reads, 0, at(R::ObjectType), "Analog Input"));
        QVERIFY(typeIntoCell(reads, 0, at(R::Property), "Units (117)"));
        QVERIFY(typeIntoCell(reads, 0, at(R::Property), "Status Flags (111)"));
        QVERIFY(typeIntoCell(reads, 0, at(R::DestinationLength), "m3"));
        QVERIFY(typeIntoCell(reads, 0, at(R::Position), "1436", Qt::Key_Tab));
        QVERIFY(typeIntoCell(reads, 0, at(R::StartBit), "7"));

        typeWrite(*window, 0, "10.0.0.2");
        type(*window, 0, W::EnableDestination, "Y");
        type(*window, 0, W::DestinationNetwork, "6");
        type(*window, 0, W::DestinationAddress, "4660");
        QVERIFY(typeIntoCell(writes, 0, at(W::ObjectType), "Positive Integer Value"));
        QVERIFY(typeIntoCell(writes, 0, at(W::DataType), "unsigned int"));
        QVERIFY(typeIntoCell(writes, 0, at(W::DestinationLength), "2"));
        QVERIFY(typeIntoCell(writes, 0, at(W::Position), "100"));
        QVERIFY(typeIntoCell(writes, 0, at(W::StartBit), "0"));
        QCOMPARE(recording->prompt.errors, QStringList());

        // What a list does not hold is refused on the spot, with the column's message.
        const struct {
            EditingTable* table;
            std::size_t column;
            const char* keys;
            const char* message;
        } refused[] = {
            {&reads, at(R::Position), "1440", "Error in Read, row 1!! Position must be between 0 and 1439"},
            {&reads, at(R::StartBit), "12", "Error in Read, row 1!! Start Bit must be between 0 and 7"},
            {&reads, at(R::DestinationLength), "M9",
             "Error in Read, row 1!! Destination Length is Wrong, choose one in List"},
            {&writes, at(W::DataType), "Float", "Error in Write, row 1!! Data Type is not correct"},
        };
        for (const auto& r : refused) {
            recording->prompt.errors.clear();
            QVERIFY(typeIntoCell(*r.table, 0, r.column, r.keys));
            QTRY_COMPARE(recording->prompt.errors, QStringList{r.message});
        }
        recording->prompt.errors.clear();
        window->btnOkClick();
        QCOMPARE(recording->prompt.errors, QStringList());
        QVERIFY(!window->isVisible());
        const QByteArray stored = read(accessPath());
        for (const char* expected : {"Object_Type=\"Analog Input\" Instance=\"1\" Property=\"Status Flags (111)\"",
                                     "Destination_Length=\"M3\"", "Position=\"1436\" StartBit=\"7\"",
                                     "Object_Type=\"Positive Integer Value\" Data_Type=\"Unsigned Int\"",
                                     "Destination_Length=\"2\"", "Position=\"100\" StartBit=\"0\""}) {
            QVERIFY2(stored.contains(expected), expected);
        }
    }

    void rowButtonsActOnTheActiveTab()
    {
        write(accessPath(), "<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"1\"/></BACnet_Read>"
                            "<BACnet_Write><row IP_Address_Slave_ID=\"1\"/><row IP_Address_Slave_ID=\"2\"/>"
                            "</BACnet_Write></BACnet_Master_Access>");
        writeBacnetType(1);
        auto window = open();
        window->pageControl()->setCurrentIndex(1);
        EditingTable& writeTable = *window->table(StoredTable::BacnetWrite);
        writeTable.selectCell(1, at(W::Address));
        window->btnInsRowClick();
        QCOMPARE(cell(*window, 1, W::Address), std::string(""));
        QCOMPARE(cell(*window, 1, W::Enable), std::string(""));
        QCOMPARE(cell(*window, 2, W::Address), std::string("2"));
        QCOMPARE(cell(*window, 0, R::Address), std::string("1"));

        writeTable.selectCell(0, at(W::Address));
        window->btnDelRowClick();
        QCOMPARE(recording->prompt.questions.back(), QStringLiteral("Are you sure to delete the Row number 1"));
        QCOMPARE(cell(*window, 0, W::Address), std::string("1"));
        recording->prompt.answers.push_back(true);
        window->btnDelRowClick();
        QCOMPARE(cell(*window, 0, W::Address), std::string(""));
        QCOMPARE(cell(*window, 1, W::Address), std::string("2"));
        QCOMPARE(cell(*window, 0, R::Address), std::string("1"));

        // Leaving with the edits asks first.
        window->btnCancel()->click();
        QVERIFY(window->isVisible());
        QCOMPARE(recording->prompt.questions.back(),
                 QStringLiteral("Do you want to exit without saving the changes to the BACnet Read and Write Lists?"));
    }

    void aBlockPastedIntoTheWriteTableLandsAndUndoRestoresIt()
    {
        writeBacnetType(0);
        auto window = open();
        window->pageControl()->setCurrentIndex(1);
        EditingTable& table = *window->table(StoredTable::BacnetWrite);
        table.selectCell(0, at(W::Address));
        table.pasteText("10.0.0.7\tAnalog Output\tReal\t12\n10.0.0.8\tBinary Value\tEnumerated\t13\n");
        QCOMPARE(cell(*window, 0, W::ObjectType), std::string("Analog Output"));
        QCOMPARE(cell(*window, 1, W::DataType), std::string("Enumerated"));
        QCOMPARE(cell(*window, 1, W::Instance), std::string("13"));
        QCOMPARE(cell(*window, 0, R::Address), std::string(""));

        table.undoAction()->trigger();
        QCOMPARE(cell(*window, 0, W::Address), std::string(""));
        QCOMPARE(cell(*window, 1, W::Instance), std::string(""));
        QVERIFY(!table.hasUnsavedEdits());
    }

    void theReadHintGivesTheSizeOfTheValueOverNByte()
    {
        writeBacnetType(0);
        auto window = open();
        type(*window, 0, R::ObjectType, "Binary Input");
        type(*window, 0, R::Property, "Present Value (85)");
        const TextTableModel& model = window->table(StoredTable::BacnetRead)->tableModel();
        QCOMPARE(model.data(model.index(0, model.modelColumn(at(R::NumByte))), Qt::ToolTipRole).toString(),
                 QStringLiteral("Bytes of the property's value: 1"));
        QVERIFY(model.data(model.index(0, model.modelColumn(at(R::Instance))), Qt::ToolTipRole).isNull());
        QVERIFY(model.data(model.index(1, model.modelColumn(at(R::NumByte))), Qt::ToolTipRole).isNull());
    }

    void anUnreadableFileIsReportedAndOnlyReplacedAfterAsking()
    {
        writeBacnetType(0);
        const QByteArray broken = "<BACnet_Master_Access><BACnet_Read><row IP_Address_Slave_ID=\"1\"></BACnet_Read>";
        write(accessPath(), broken);
        auto window = open();
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith(accessPath() + ": "));
        QCOMPARE(cell(*window, 0, R::Address), std::string(""));

        window->btnOkClick();
        QCOMPARE(recording->prompt.questions.size(), 1);
        QVERIFY(recording->prompt.questions.front().endsWith(accessPath()));
        QCOMPARE(read(accessPath()), broken);
        recording->prompt.answers.push_back(true);
        window->btnOkClick();
        QVERIFY(!window->isVisible());
        QVERIFY(read(accessPath()).startsWith("<BACnet_Master_Access><BACnet_Read/>"));

        // Rows beyond the table's 512 are told per section.
        QByteArray xml = "<BACnet_Master_Access><BACnet_Write>";
        for (int i = 0; i < 514; ++i) xml += "<row IP_Address_Slave_ID=\"" + QByteArray::number(i) + "\"/>";
        write(accessPath(), xml + "</BACnet_Write></BACnet_Master_Access>");
        window->show();
        QCOMPARE(recording->prompt.errors.back(),
                 QStringLiteral("2 rows of the BACnet Write section beyond the table's 512 were not loaded; OK stores "
                                "only the rows shown."));
    }

    void theKeyboardAloneReachesTheTabsTablesAndButtons()
    {
        writeBacnetType(0);
        auto window = open();
        QApplication::setActiveWindow(window.get());
        EditingTable* read = window->table(StoredTable::BacnetRead);
        read->setFocus();
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        // Tab stays in the table, from cell to cell.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), read);
        QCOMPARE(read->currentIndex().column(), 1);
        press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(qobject_cast<QTabBar*>(QApplication::focusWidget()));
        press(Qt::Key_Right);
        QCOMPARE(window->pageControl()->currentIndex(), 1);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->table(StoredTable::BacnetWrite));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), window->btnOk());
    }

    // F8 goes from tab to tab to the problems; Ctrl+PageDown and Ctrl+PageUp
    // change the tab wherever the keyboard is; the status line shows what a
    // request places in the exchange memory, from the keyboard alone.
    void theKeyboardGoesToEachProblemAndHintOfBothTabs()
    {
        writeBacnetType(1);
        auto window = open();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        EditingTable* read = window->table(StoredTable::BacnetRead);
        EditingTable* write = window->table(StoredTable::BacnetWrite);
        TableAids& aids = *window->aids();
        // MS/TP: slave IDs; an IP address in the write table fails as it is typed.
        typeWrite(*window, 0, "192.168.1.20");
        type(*window, 0, W::Position, "100");
        type(*window, 0, R::Address, "3");
        type(*window, 0, R::ObjectType, "Analog Input");
        type(*window, 0, R::Instance, "1");
        type(*window, 0, R::Property, "Present Value (85)");
        type(*window, 0, R::NumByte, "4");
        type(*window, 0, R::PollTime, "1000");
        type(*window, 0, R::MaxError, "0");
        type(*window, 0, R::Position, "1");
        type(*window, 0, R::StartBit, "0");
        QTRY_COMPARE(aids.problemsList()->count(), 1);
        QCOMPARE(aids.problemsList()->item(0)->text(),
                 QStringLiteral("Error in Write, row 1!! Slave ID must be between 0 and 254"));

        read->setFocus();
        read->selectCell(0, at(R::NumByte));
        QCOMPARE(aids.hintText()->text(), QStringLiteral("Bytes of the property's value: 4"));
        QTest::keyClick(read, Qt::Key_Right);
        QTest::keyClick(read, Qt::Key_End);
        QTest::keyClick(read, Qt::Key_Left);
        QTest::keyClick(read, Qt::Key_Left);
        QCOMPARE(read->currentIndex().column(), read->tableModel().modelColumn(at(R::Position)));
        QCOMPARE(aids.hintText()->text(), QStringLiteral("Exchange memory of the value: positions 1..4"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
        QCOMPARE(window->activeTable(), write);
        QCOMPARE(write->currentIndex().column(), write->tableModel().modelColumn(at(W::Address)));
        QVERIFY(write->hasFocus());
        QCOMPARE(aids.problemText()->text(),
                 QStringLiteral("Error in Write, row 1!! Slave ID must be between 0 and 254"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(window->activeTable(), read);
        QVERIFY(read->hasFocus());
        window->btnOk()->setFocus();
        QTest::keyClick(window->btnOk(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(window->activeTable(), write);
        QVERIFY(window->btnOk()->hasFocus());
        // Corrected for MS/TP, the write row passes.
        type(*window, 0, W::Address, "7");
        QTRY_COMPARE(aids.problemCount()->text(), QStringLiteral("No problems"));
    }

    void stepThreeOpensTheWindow()
    {
        QTemporaryDir home;
        QDir(home.path()).mkpath("PROJECTS/Plant/bin");
        Configurator app(home.path(), *services_);
        activateConfiguration(app.session().context, "Plant");
        QWidget* opened = nullptr;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (auto* window = qobject_cast<BacnetAccessWindow*>(opened)) window->reject();
        });
        app.mainWindow().btnClick(app.mainWindow().btnSetBACnetAccess());
        QCOMPARE(opened, static_cast<QWidget*>(&app.bacnetAccess()));
    }
};

QTEST_MAIN(BacnetAccessWindowTest)
#include "bacnet_access_window_test.moc"
