// The table windows open fitted to the screen: every column readable and as
// many rows as the screen holds. Run on a 1366 x 768 laptop screen and on a
// 1024 x 600 one (tests/support/screen_*.json).
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "ui/bacnet/bacnet_access_window.h"
#include "ui/bacnet/import_ede_window.h"
#include "ui/can/frames_window.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

// Columns of a row that a technician types in full, so the widths show.
constexpr char kReceive[] = "<Receive_Frames><row COBID=\"0x18FF5001\" CAN_Type=\"2.0B (29 bits)\" Dim=\"8\" "
                            "Mnemonic=\"Flow set point from the building management system\"/></Receive_Frames>";

int shownRows(const EditingTable& table)
{
    return table.viewport()->height() / table.verticalHeader()->defaultSectionSize();
}

// The window's frame lies inside the screen's free area.
bool insideTheScreen(const QWidget& window)
{
    return QGuiApplication::primaryScreen()->availableGeometry().contains(window.frameGeometry());
}

} // namespace

class TableWindowFitTest : public WindowTestBase {
    Q_OBJECT

private:
    bool wideScreen() const { return QGuiApplication::primaryScreen()->availableGeometry().width() >= 1366; }

private slots:
    void init()
    {
        startSession();
        session_->context.canReceiveFile = pathFromUtf8(write("CAN_Receive_Frames.xml", kReceive).toStdString());
        session_->context.canSendFile = filePath("CAN_Send_Frames.xml");
        session_->context.parGenFile = filePath("ParGen.xml");
        session_->context.bacnetAccessFile = filePath("BACnet_Master_Access.xml");
    }

    void theFrameWindowsShowEveryColumnAndFillTheScreensHeight()
    {
        for (StoredTable kind : {StoredTable::CanReceive, StoredTable::CanTransmit}) {
            FramesWindow window(kind, *session_, *services_);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(insideTheScreen(window));
            const EditingTable& table = *window.table();
            // Nine rows once; now as many as the screen's height gives.
            const int rowsWanted = (QGuiApplication::primaryScreen()->availableGeometry().height() - 200) /
                                   table.verticalHeader()->defaultSectionSize();
            QVERIFY2(shownRows(table) >= rowsWanted, qPrintable(QString::number(shownRows(table))));
            if (!wideScreen()) continue;
            QVERIFY(!table.horizontalScrollBar()->isVisible());
            // The Mnemonic is read whole, not cut.
            const int mnemonic = table.tableModel().columnCount() - 1;
            const QString text = table.tableModel().data(table.tableModel().index(0, mnemonic)).toString();
            QVERIFY(table.columnWidth(mnemonic) > table.fontMetrics().horizontalAdvance(text));
        }
    }

    // The window kept the width of its first opening for the whole run, so
    // a Mnemonic typed since was cut; a size the user gave it stays.
    void aTableWindowFitsAgainAtEveryOpeningUntilTheUserSizesIt()
    {
        write("CAN_Receive_Frames.xml", "<Receive_Frames><row COBID=\"1\" Mnemonic=\"Pump\"/></Receive_Frames>");
        FramesWindow window(StoredTable::CanReceive, *session_, *services_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int narrow = window.width();
        window.hide();

        write("CAN_Receive_Frames.xml", kReceive);
        window.show();
        QVERIFY(insideTheScreen(window));
        if (wideScreen()) QVERIFY2(window.width() > narrow, qPrintable(QString::number(window.width())));
        const EditingTable& table = *window.table();
        const int mnemonic = table.tableModel().columnCount() - 1;
        const QString text = table.tableModel().data(table.tableModel().index(0, mnemonic)).toString();
        if (wideScreen()) QVERIFY(table.columnWidth(mnemonic) > table.fontMetrics().horizontalAdvance(text));
        window.hide();

        const QSize chosen(700, 400);
        window.resize(chosen);
        window.show();
        QCOMPARE(window.size(), chosen);
        window.hide();
        write("CAN_Receive_Frames.xml", "<Receive_Frames/>");
        window.show();
        QCOMPARE(window.size(), chosen);
    }

    // The read table fits a laptop's screen; the write table's twenty columns
    // take its whole width and scroll, none of them cut.
    void theBacnetWindowFitsItsWidestTableIntoTheScreen()
    {
        BacnetAccessWindow window(*session_, *services_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(insideTheScreen(window));
        const EditingTable& read = *window.table(StoredTable::BacnetRead);
        QVERIFY(shownRows(read) >= 20);
        if (wideScreen()) QVERIFY(!read.horizontalScrollBar()->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(window.frameGeometry().width() >= screen.width() - 20);
        window.pageControl()->setCurrentIndex(1);
        const EditingTable& write = *window.table(StoredTable::BacnetWrite);
        for (int column = 0; column < write.tableModel().columnCount(); ++column) {
            if (write.isColumnHidden(column)) continue;
            QVERIFY2(write.columnWidth(column) >= write.horizontalHeader()->sectionSizeHint(column),
                     qPrintable(write.tableModel().headerData(column, Qt::Horizontal).toString()));
        }
    }
};

QTEST_MAIN(TableWindowFitTest)
#include "table_window_fit_test.moc"
