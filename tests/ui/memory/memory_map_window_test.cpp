#include <QAbstractItemModelTester>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "configuration_writer.h"
#include "core/platform/paths.h"
#include "memory_map_configuration.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/memory/memory_grid.h"
#include "ui/memory/memory_map_window.h"
#include "window_test_base.h"

using namespace tessera;

class MemoryMapWindowTest : public WindowTestBase {
    Q_OBJECT

private:
    std::filesystem::path folder() const { return pathFromUtf8(folder_->path().toStdString()); }

    std::unique_ptr<MemoryMapWindow> open()
    {
        auto window = std::make_unique<MemoryMapWindow>(*session_, *services_);
        window->show();
        return window;
    }

    static QStringList row(const QAbstractItemModel& model, int row)
    {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts.append(model.index(row, column).data().toString());
        return texts;
    }

    static QStringList lines(const QAbstractItemModel* model)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row) texts.append(model->index(row, 0).data().toString());
        return texts;
    }

    static int overlapLines(const MemoryMapWindow& window) { return window.overlapList()->model()->rowCount(); }

private slots:
    void init()
    {
        startSession();
        session_->context.confDir = folder();
        setFiles(session_->context);
    }

    void listsTheOverlapsByTableRowAndColumnWithTheRoutesAndFreeBytes()
    {
        testing::writeMemoryMapConfiguration(folder());
        auto window = open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Exchange Memory Map"));

        const QAbstractItemModel& overlaps = *window->overlapList()->model();
        for (QAbstractItemModel* model :
             {window->overlapList()->model(), window->routeList(), window->unfedList(), window->beyondList()}) {
            QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        }
        QCOMPARE(overlaps.rowCount(), 4);
        QCOMPARE(row(overlaps, 0),
                 (QStringList{"12", "BACnet read", "1", "Position 10, NByte 4", "192.168.0.20 Analog Input 3"}));
        QCOMPARE(row(overlaps, 1), (QStringList{"", "CAN receive", "1", "Byte1", "CAN 0x181"}));
        QCOMPARE(row(overlaps, 2).first(), QStringLiteral("13"));
        QCOMPARE(overlaps.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Positions"));
        QCOMPARE(window->lists()->tabText(0), QStringLiteral("&Overlaps (2)"));

        QCOMPARE(
            lines(window->routeList()),
            (QStringList{"11: transmit row 1: CAN 0x201 byte 1 <- read row 1: 192.168.0.20 Analog Input 3, byte 2",
                         "14: write row 1: 192.168.0.30 Analog Value 7, byte 1 <- receive row 1: CAN 0x181 byte 3",
                         "15: write row 1: 192.168.0.30 Analog Value 7, byte 2 <- receive row 1: CAN 0x181 byte 4"}));
        QCOMPARE(lines(window->unfedList()), QStringList("300: transmit row 1: CAN 0x201 byte 2"));
        QCOMPARE(lines(window->beyondList()),
                 QStringList("1440..1441: read row 2: 192.168.0.20 Analog Input 4, bytes 3..4"));
        QCOMPARE(window->freeBytes()->text(), QStringLiteral("Free bytes: 1431"));
        QVERIFY(recording->prompt.errors.isEmpty());

        // The grid colours the same findings.
        const std::vector<PositionLook>& looks = window->grid()->looks();
        QCOMPARE(looks[12].use, PositionUse::Overlap);
        QCOMPARE(looks[11].use, PositionUse::WrittenByBacnet);
        QVERIFY(looks[11].read);
        QCOMPARE(looks[15].use, PositionUse::WrittenByCan);
        QCOMPARE(looks[300].use, PositionUse::Unfed);
        QCOMPARE(looks[301].use, PositionUse::Free);
    }

    // The bus-load tab: what deserves a look first, then the figures; its count is that of the warnings.
    void showsTheBusLoadWithItsWarnings()
    {
        testing::writeMemoryMapConfiguration(folder());
        auto window = open();
        QAbstractItemModelTester(window->busLoadList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList shown = lines(window->busLoadList());
        QCOMPARE(shown,
                 (QStringList{"transmit row 1: neither OnChange nor OnTimer, the frame is never sent",
                              "write row 1: neither Change nor Timer, the value is never written", "CAN bit rate: 125K",
                              "Frames sent on a timer: 0, taking 0.0 % of the bus",
                              "192.168.0.20: 2.00 requests per second", "192.168.0.30: 0.00 requests per second"}));
        QCOMPARE(window->lists()->tabText(4), QStringLiteral("Bus &load (2)"));
    }

    void theMouseOrTheKeysShowTheUsersOfAPosition()
    {
        testing::writeMemoryMapConfiguration(folder());
        auto window = open();
        MemoryGrid& grid = *window->grid();
        QTest::mouseMove(&grid, grid.cellRect(12).center());
        const QString overlap = QStringLiteral("Position 12\n"
                                               "Written by:\n"
                                               "  read row 1: 192.168.0.20 Analog Input 3, byte 3\n"
                                               "  receive row 1: CAN 0x181 byte 1");
        QCOMPARE(window->positionPanel()->text(), overlap);
        QCOMPARE(grid.toolTip(), overlap);

        // Clicked, then moved on with the keys.
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect(13).center());
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.currentPosition(), 73);
        QCOMPARE(window->positionPanel()->text(), QStringLiteral("Position 73\nNothing uses this position."));
        grid.setCurrentPosition(14);
        QCOMPARE(window->positionPanel()->text(),
                 QStringLiteral("Position 14\nWritten by:\n  receive row 1: CAN 0x181 byte 3\n"
                                "Read by:\n  write row 1: 192.168.0.30 Analog Value 7, byte 1"));

        // Choosing an overlap in the list takes the grid to it.
        window->overlapList()->setCurrentIndex(window->overlapList()->model()->index(2, 0));
        QCOMPARE(grid.currentPosition(), 13);
    }

    void eachOpeningReadsTheStoredFilesAgain()
    {
        auto window = open();
        QCOMPARE(window->freeBytes()->text(), QStringLiteral("Free bytes: 1440"));
        QCOMPARE(overlapLines(*window), 0);
        window->hide();

        testing::writeMemoryMapConfiguration(folder());
        window->show();
        QCOMPARE(overlapLines(*window), 4);
        window->hide();

        // An unreadable file is reported; the map stays empty.
        testing::writeText(folder() / "CAN_Send_Frames.xml", "<Transmit_Frames><row");
        window->show();
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().contains(QStringLiteral("CAN_Send_Frames.xml")));
        QCOMPARE(overlapLines(*window), 0);
        QCOMPARE(window->freeBytes()->text(), QStringLiteral("Free bytes: 1440"));
    }

    void theMainWindowsButtonOpensItForTheActiveConfiguration()
    {
        QTemporaryDir home;
        QDir(home.path()).mkpath("PROJECTS/Plant/bin");
        Configurator app(home.path(), *services_);
        QPushButton* button = app.mainWindow().btnMemoryMap();
        QCOMPARE(button->text(), QStringLiteral("&Memory Map"));

        app.mainWindow().btnClick(button);
        QCOMPARE(recording->prompt.errors, QStringList("Error! Project not Valid"));

        activateConfiguration(app.session().context, "Plant");
        testing::writeMemoryMapConfiguration(app.session().context.confDir);
        QDialog* opened = nullptr;
        QTimer::singleShot(0, [&] {
            opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (opened) opened->reject();
        });
        app.mainWindow().btnClick(button);
        QCOMPARE(opened, static_cast<QDialog*>(&app.memoryMap()));
        QCOMPARE(app.memoryMap().map().overlaps.size(), std::size_t{2});
    }
};

QTEST_MAIN(MemoryMapWindowTest)
#include "memory_map_window_test.moc"
