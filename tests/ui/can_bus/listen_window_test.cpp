#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "core/can/frame_columns.h"
#include "core/can_bus/candump_log.h"
#include "core/platform/paths.h"
#include "core/session/startup.h"
#include "recording_services.h"
#include "ui/app/configurator.h"
#include "ui/app/main_window.h"
#include "ui/can/frames_window.h"
#include "ui/can_bus/listen_window.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "virtual_can_sender.h"

using namespace tessera;

namespace {

CanFrame frame(std::uint32_t identifier, std::vector<std::uint8_t> data, bool extended = false,
               std::int64_t time = 1'000'000)
{
    CanFrame f;
    f.identifier = identifier;
    f.extended = extended;
    f.length = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), f.data.begin());
    f.time = time;
    return f;
}

QString cell(const QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// The line of an identifier in the list of frames heard, -1 when it is not there.
int lineOf(const QTableView* view, const QString& identifier)
{
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (cell(view, row, 0) == identifier) return row;
    }
    return -1;
}

void keyTo(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
}

} // namespace

class ListenWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<RecordingServices> recording_;
    std::unique_ptr<Configurator> app_;

    ListenWindow& listen() { return app_->listen(); }
    QString confPath(const QString& name) const { return home_->filePath("PROJECTS/PLANT/" + name); }

    // The listening window of PLANT, shown.
    ListenWindow& showListen()
    {
        listen().show();
        if (!QTest::qWaitForWindowExposed(&listen())) qWarning("the window was not shown");
        return listen();
    }

    void writeLog(const QString& name, const QByteArray& text)
    {
        QFile out(home_->filePath(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    void saveScreenshot(QWidget& window, const QString& name)
    {
        QDir().mkpath(TESSERA_SCREENSHOTS_DIR);
        window.grab().save(QString(TESSERA_SCREENSHOTS_DIR) + '/' + name);
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QDir(home_->path()).mkpath("PROJECTS/PLANT/bin");
        for (const char* file :
             {"ParGen.xml", "BACnet_Master_Access.xml", "CAN_Receive_Frames.xml", "CAN_Send_Frames.xml"}) {
            QVERIFY(QFile::copy(QString(TESSERA_EXAMPLES_DIR "/PLANT/") + file, confPath(file)));
            QFile::setPermissions(confPath(file), QFile::ReadOwner | QFile::WriteOwner);
        }
        recording_ = std::make_unique<RecordingServices>();
        app_ = std::make_unique<Configurator>(home_->path(), recording_->services());
        activateConfiguration(app_->session().context, "PLANT");
    }
    void cleanup()
    {
        app_.reset();
        recording_.reset();
        home_.reset();
    }

    void theMainWindowOpensItBesideTheMemoryMap()
    {
        MainWindow& main = app_->mainWindow();
        QCOMPARE(main.btnListen()->text(), QStringLiteral("Listen to C&AN Bus"));
        QCOMPARE(main.btnListen()->y(), main.btnMemoryMap()->y());
        QVERIFY(main.btnListen()->geometry().right() < main.btnMemoryMap()->x());
        QVERIFY(!main.btnListen()->geometry().intersects(main.btnCanRecFrames()->geometry()));
        main.show();
        saveScreenshot(main, "main-window-listen.png");
        QWidget* opened = nullptr;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (opened) opened->close();
        });
        main.btnClick(main.btnListen());
        QCOMPARE(opened, static_cast<QWidget*>(&listen()));
    }

    // PLANT receives 0x181 and 0x18FF5001 and sends 0x201; the bus also carries two frames nobody configured.
    void decodesPlantsFramesHeardOnTheVirtualBus()
    {
        VirtualCanSender sender;
        QVERIFY(sender.connect());
        ListenWindow& window = showListen();
        QVERIFY(window.plugin()->findText("virtualcan") >= 0);
        // PLANT's CAN bit rate is what the window starts with.
        QCOMPARE(window.bitRate()->currentText(), QStringLiteral("250K"));
        QVERIFY(window.note()->text().contains("only listens"));
        // With the keyboard: the plugin, the interface typed, Enter connects.
        window.plugin()->setCurrentIndex(window.plugin()->findText("virtualcan"));
        window.interfaceName()->setFocus();
        window.interfaceName()->lineEdit()->selectAll();
        QTest::keyClicks(window.interfaceName(), sender.interfaceName());
        keyTo(window.interfaceName(), Qt::Key_Return);
        QTRY_VERIFY(window.listening());
        QCOMPARE(window.btnConnect()->text(), QStringLiteral("&Disconnect"));
        QVERIFY(!window.bitRate()->isEnabled());
        QTest::qWait(100);

        for (int i = 0; i < 3; ++i) {
            QVERIFY(sender.play({VirtualCanSender::frame(0x181, QByteArray::fromHex("3412")),
                                 VirtualCanSender::frame(0x18FF5001, QByteArray::fromHex("7856"), true),
                                 VirtualCanSender::frame(0x555, QByteArray::fromHex("0102030405")),
                                 VirtualCanSender::frame(0x1ABCDE01, QByteArray::fromHex("AA"), true)}));
        }
        QTRY_COMPARE(window.statistics().frames(), 12u);
        QTRY_COMPARE(window.heardList()->model()->rowCount(), 4);
        const QTableView* heard = window.heardList();
        const int plant = lineOf(heard, "0x181");
        QVERIFY(plant >= 0);
        QCOMPARE(cell(heard, plant, 1), QStringLiteral("11-bit"));
        QCOMPARE(cell(heard, plant, 2), QStringLiteral("2"));
        QCOMPARE(cell(heard, plant, 3), QStringLiteral("3"));
        QCOMPARE(cell(heard, plant, 5), QStringLiteral("34 12"));
        QCOMPARE(cell(heard, plant, 6), QStringLiteral("receive row 1"));
        QVERIFY2(cell(heard, plant, 7).startsWith("Byte1 -> 100, Byte2 -> 101; sent on by write row 1"),
                 qPrintable(cell(heard, plant, 7)));
        const int extended = lineOf(heard, "0x18FF5001");
        QCOMPARE(cell(heard, extended, 1), QStringLiteral("29-bit"));
        QCOMPARE(cell(heard, extended, 6), QStringLiteral("receive row 2"));
        QCOMPARE(cell(heard, lineOf(heard, "0x555"), 6), QStringLiteral("not configured"));
        QCOMPARE(cell(heard, lineOf(heard, "0x1ABCDE01"), 1), QStringLiteral("29-bit"));
        // The converter's own frame was not heard: it is the one line below.
        QCOMPARE(window.notHeardList()->model()->rowCount(), 1);
        QCOMPARE(cell(window.notHeardList(), 0, 0), QStringLiteral("0x201"));
        QVERIFY(cell(window.notHeardList(), 0, 3).startsWith("transmit row 1"));
        QVERIFY2(window.status()->text().contains("12 frames, 4 identifiers"), qPrintable(window.status()->text()));
        window.resize(1100, 520);
        QTest::qWait(150);
        saveScreenshot(window, "listen-plant.png");

        // Paused, the frames go by untaken; resumed, they count again.
        window.btnPause()->click();
        QVERIFY(window.status()->text().startsWith("Paused: "));
        QVERIFY(sender.send(VirtualCanSender::frame(0x181, QByteArray::fromHex("0000"))));
        QTest::qWait(100);
        QCOMPARE(window.statistics().frames(), 12u);
        window.btnPause()->click();
        QVERIFY(sender.send(VirtualCanSender::frame(0x181, QByteArray::fromHex("0000"))));
        QTRY_COMPARE(window.statistics().frames(), 13u);
        window.btnClear()->click();
        QCOMPARE(window.heardList()->model()->rowCount(), 0);
        QCOMPARE(window.notHeardList()->model()->rowCount(), 3);

        window.btnConnect()->click();
        QVERIFY(!window.listening());
        QVERIFY(window.bitRate()->isEnabled());
        window.close();
    }

    void anInterfaceThatCannotBeOpenedIsTold()
    {
#ifndef Q_OS_LINUX
        QSKIP("SocketCAN is Linux's");
#endif
        ListenWindow& window = showListen();
        const int socketCan = window.plugin()->findText("socketcan");
        QVERIFY(socketCan >= 0);
        window.plugin()->setCurrentIndex(socketCan);
        // A SocketCAN interface keeps the bit rate `ip link` gave it.
        QVERIFY(!window.bitRate()->isEnabled());
        window.interfaceName()->setEditText("tessera-none");
        window.btnConnectClick();
        QCOMPARE(recording_->prompt.errors.size(), 1);
        QVERIFY(recording_->prompt.errors[0].startsWith("The interface could not be opened: "));
        QVERIFY(!window.listening());
        window.close();
    }

    void addAsReceiveFramesIsOneStepOfTheReceiveWindowStoredByItsOk()
    {
        ListenWindow& window = showListen();
        ReceivedFrames heard;
        heard.frames = {frame(0x181, {1, 2}), frame(0x555, {1, 2, 3, 4, 5}), frame(0x1ABCDE01, {9}, true)};
        CanFrame remote = frame(0x300, {});
        remote.remote = true;
        remote.length = 2;
        heard.frames.push_back(remote);
        // Frames count only while a bus is connected: a log gives the window its frames here.
        QByteArray log;
        for (const CanFrame& f : heard.frames) log += QByteArray::fromStdString(candumpLine(f, "can0")) + '\n';
        writeLog("heard.log", log);
        QVERIFY(window.openLog(pathFromUtf8(home_->filePath("heard.log").toStdString())));
        QCOMPARE(window.heardList()->model()->rowCount(), 4);

        // Only configured lines chosen: nothing to add.
        window.heardList()->selectRow(lineOf(window.heardList(), "0x181"));
        window.btnAddClick();
        QCOMPARE(recording_->prompt.errors.size(), 1);
        QVERIFY(recording_->prompt.errors[0].startsWith("Choose one or more identifiers"));

        window.heardList()->clearSelection();
        window.heardList()->setSelectionMode(QAbstractItemView::MultiSelection);
        for (const char* identifier : {"0x181", "0x555", "0x1ABCDE01", "0x300"})
            window.heardList()->selectRow(lineOf(window.heardList(), identifier));
        FramesWindow& receive = app_->receiveCan();
        QStringList rows;
        int steps = -1;
        QTimer::singleShot(0, [&] {
            const TextTable& table = receive.table()->table();
            for (std::size_t row = 0; row < 5; ++row) {
                QStringList cells;
                for (std::size_t column = 0; column < kReceiveFrameColumns.size(); ++column)
                    cells.append(QString::fromStdString(table.cell(row, column)));
                rows.append(cells.join('|'));
            }
            steps = receive.table()->tableModel().undoStack().count();
            receive.btnOkClick();
        });
        window.btnAddClick();
        // The remote request has no data bytes to place.
        QCOMPARE(recording_->prompt.warnings.size(), 1);
        QVERIFY(recording_->prompt.warnings[0].endsWith(": 0x300"));
        QCOMPARE(steps, 1);
        QCOMPARE(rows[0].section('|', 1, 2), QStringLiteral("Y|0x181"));
        // The bytes are placed by the shared placement, clear of PLANT's and of each other's.
        const QStringList unknown = rows[2].split('|');
        QCOMPARE(unknown.mid(0, 6).join('|'), QStringLiteral("3|Y|0x555|2.0A (11 bits)|5|0"));
        QCOMPARE(unknown.mid(11).join('|'), QStringLiteral("None|None|None|seen on the bus"));
        const int first = unknown[6].toInt();
        for (int n = 1; n < 5; ++n) QCOMPARE(unknown[6 + n].toInt(), first + n);
        const QStringList extended = rows[3].split('|');
        QCOMPARE(extended.mid(0, 6).join('|'), QStringLiteral("4|Y|0x1ABCDE01|2.0B (29 bits)|1|0"));
        bool number = false;
        const int byte = extended[6].toInt(&number);
        QVERIFY(number && (byte < first || byte > first + 4));
        QCOMPARE(extended[7], QStringLiteral("None"));
        for (const int plant : {100, 101, 102, 103}) QVERIFY(byte != plant && (plant < first || plant > first + 4));
        QVERIFY(rows[4].section('|', 2, 2).isEmpty());
        // OK stored them, and the lines say so now.
        QVERIFY(!receive.isVisible());
        QFile stored(confPath("CAN_Receive_Frames.xml"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(stored.readAll().contains("COBID=\"0x555\""));
        QCOMPARE(cell(window.heardList(), lineOf(window.heardList(), "0x555"), 6), QStringLiteral("receive row 3"));
        window.close();
    }

    void logsOpenedAndSaved()
    {
        ListenWindow& window = showListen();
        // A log of candump -l with a line of another tool among its frames and one CAN FD frame.
        writeLog("site.log", "(1436509052.249713) can0 181#3412\n"
                             "(1436509052.349713) can0 181#3512\n"
                             "Timestamp: 12 ID: 181\n"
                             "(1436509052.449713) can1 18FF5001#7856\n"
                             "(1436509052.549713) can0 123##1112233\n");
        recording_->fileDialogs.nextFile = home_->filePath("site.log");
        window.btnOpenLogClick();
        QCOMPARE(recording_->prompt.warnings.size(), 1);
        QVERIFY2(recording_->prompt.warnings[0].contains("Line 3: Timestamp: 12 ID: 181"),
                 qPrintable(recording_->prompt.warnings[0]));
        QCOMPARE(window.heardList()->model()->rowCount(), 2);
        const int plant = lineOf(window.heardList(), "0x181");
        // Its own time: 100 ms between the two frames.
        QCOMPARE(cell(window.heardList(), plant, 4), QStringLiteral("100.0"));
        QVERIFY2(window.status()->text().startsWith("Log site.log - 3 frames, 2 identifiers; 1 CAN FD frame left out"),
                 qPrintable(window.status()->text()));
        QVERIFY(window.status()->text().contains("can0, can1"));

        recording_->fileDialogs.nextSaveFile = home_->filePath("saved.log");
        window.btnSaveLogClick();
        QFile saved(home_->filePath("saved.log"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("(1436509052.249713) can0 181#3412\n"
                                             "(1436509052.349713) can0 181#3512\n"
                                             "(1436509052.449713) can1 18FF5001#7856\n"));

        // A file that is no candump log leaves the window empty and says why.
        writeLog("other.txt", "date;id;data\n1;2;3\n");
        recording_->fileDialogs.nextFile = home_->filePath("other.txt");
        window.btnOpenLogClick();
        QCOMPARE(recording_->prompt.errors.size(), 1);
        QVERIFY(recording_->prompt.errors[0].contains("no candump log"));
        QCOMPARE(window.heardList()->model()->rowCount(), 0);
        window.btnSaveLogClick();
        QCOMPARE(recording_->prompt.errors.size(), 2);
        QVERIFY(recording_->prompt.errors[1].startsWith("Nothing was heard yet"));
        window.close();
    }
};

QTEST_MAIN(ListenWindowTest)
#include "listen_window_test.moc"
