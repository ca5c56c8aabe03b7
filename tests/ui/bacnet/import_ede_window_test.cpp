#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/bacnet/request_columns.h"
#include "core/ede/ede_selection.h"
#include "core/platform/paths.h"
#include "recording_services.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/bacnet/import_ede_window.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

using E = EdeColumn;
using R = ReadColumn;
using W = WriteColumn;

// A device maker's export: CR LF, Windows-1252 text, the marker on line 7.
const QByteArray kEdeFile = "PROJECT_NAME;Plant\r\nVERSION_OF_REFERENCEFILE;1\r\nTIMESTAMP_OF_LAST_CHANGE;\r\n"
                            "AUTHOR_OF_LAST_CHANGE;\r\nVERSION_OF_LAYOUT;2.2\r\n\r\n"
                            "#mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;"
                            "optional\r\n"
                            "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
                            "present-value-default;min-present-value;max-present-value;settable\r\n"
                            "K1;7;AI1;0;1;Room temp;\r\n"
                            "K2;7;Valve;1;2;Stellventil S\xfc"
                            "d;\r\n"
                            "K0;7;Controller;8;7;;\r\n"
                            "K3;7;Enable;5;3;;\r\n"
                            "K4;7;Damper;1;4;Read only;;;;N;\r\n";

// A project's file: two devices, one object that names none is not in it.
const QByteArray kProjectFile = "PROJECT_NAME;Plant\r\nVERSION_OF_LAYOUT;2.2\r\n"
                                "# keyname;device obj.-instance;object-name;object-type;object-instance;description\r\n"
                                "D1;1050;BC-200;8;1050;;\r\n"
                                "K1;1050;Flow;0;1;Boiler flow;\r\n"
                                "K2;2001;Room;0;1;Room 2.11;\r\n"
                                "K3;1050;Pump;4;2;Circulation;\r\n";

std::string cellOf(const EditingTable& table, std::size_t row, std::size_t column)
{
    return table.table().cell(row, column);
}

template <typename Column> std::size_t at(Column column)
{
    return static_cast<std::size_t>(column);
}

} // namespace

class ImportEdeWindowTest : public WindowTestBase {
    Q_OBJECT

private:
    std::unique_ptr<ImportEdeWindow> openImport(const QString& file, int bacnetType)
    {
        auto window = std::make_unique<ImportEdeWindow>(*session_, *services_);
        window->setEdeFile(pathFromUtf8(file.toStdString()));
        window->setBacnetType(bacnetType);
        window->show();
        return window;
    }

    static void tick(ImportEdeWindow& window, std::size_t row, EdeColumn column, bool checked)
    {
        TextTableModel& model = window.grid()->tableModel();
        model.setData(model.index(static_cast<int>(row), model.modelColumn(at(column))),
                      checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // Types an address into the table of devices, as the user does into its cell.
    static void setAddress(ImportEdeWindow& window, int row, const QString& address)
    {
        QStandardItemModel& model = *window.devicesModel();
        model.setData(model.index(row, ImportEdeWindow::DeviceAddress), address);
    }

    static QString addressIn(const ImportEdeWindow& window, int row)
    {
        return window.devicesModel()->index(row, ImportEdeWindow::DeviceAddress).data().toString();
    }

    static std::string column(const ImportEdeWindow& window, EdeColumn c)
    {
        std::string texts;
        for (std::size_t row = 0; row < window.grid()->table().rowCount(); ++row)
            texts += cellOf(*window.grid(), row, at(c));
        return texts;
    }

    // Presses Import EDE; while the import window is open, act runs on it.
    void importThroughAccessWindow(BacnetAccessWindow& access, const std::function<void(ImportEdeWindow&)>& act)
    {
        // A timer of this call's own: when no window opens (the file dialog
        // cancelled), it must not fire in a later call with act gone.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ImportEdeWindow& window = *access.importEdeWindow();
            if (window.isVisible()) act(window);
            // A test that left it open must not hang.
            if (window.isVisible()) window.reject();
        });
        timer.start(0);
        access.btnImportCsv()->click();
    }

private slots:
    void init()
    {
        startSession();
        session_->context.parGenFile = filePath("ParGen.xml");
        session_->context.bacnetAccessFile = filePath("BACnet_Master_Access.xml");
        session_->context.edeFilePath = pathFromUtf8(folder_->path().toStdString());
    }

    void listsTheObjectsWithTheirChoices()
    {
        auto window = openImport(write("device 7.csv", kEdeFile), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Import BACnet EDE File"));
        QCOMPARE(window->btnSelectAll()->text(), QStringLiteral("&Select All"));
        QCOMPARE(window->grid()->tableModel().columnTitle(at(E::Commandable)), QStringLiteral("Commandable"));
        QCOMPARE(window->grid()->table().rowCount(), std::size_t{4});
        QCOMPARE(column(*window, E::Name), std::string("AI1ValveEnableDamper"));
        QCOMPARE(cellOf(*window->grid(), 1, at(E::Description)), std::string("Stellventil S\xc3\xbc"
                                                                             "d"));
        QCOMPARE(column(*window, E::Import), std::string("YYYY"));
        QCOMPARE(column(*window, E::Write), std::string("NYYN"));
        QCOMPARE(column(*window, E::Commandable), std::string("NYYN"));
        QCOMPARE(column(*window, E::Device), std::string("7777"));
        const TextTableModel& model = window->grid()->tableModel();
        QVERIFY(!(model.flags(model.index(0, model.modelColumn(at(E::Commandable)))) & Qt::ItemIsUserCheckable));
        QVERIFY(!(model.flags(model.index(0, model.modelColumn(at(E::Name)))) & Qt::ItemIsEditable));
        // One device in the table, its address cell ready for typing; no device filter for one device.
        QCOMPARE(window->devicesModel()->rowCount(), 1);
        QCOMPARE(window->devicesModel()->index(0, ImportEdeWindow::DeviceInstance).data().toString(),
                 QStringLiteral("7"));
        QCOMPARE(window->devicesModel()->index(0, ImportEdeWindow::DeviceName).data().toString(),
                 QStringLiteral("Controller"));
        QCOMPARE(window->devices()->currentIndex(), window->devicesModel()->index(0, ImportEdeWindow::DeviceAddress));
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(window->devices()));
        QVERIFY(window->deviceFilter()->isHidden());
        QVERIFY(recording->prompt.errors.isEmpty());
    }

    // A device of 100,000 objects kept 222 MB after the window closed: the
    // list goes at every close, the objects after Cancel or once taken.
    void closingTheWindowGivesTheObjectsMemoryBack()
    {
        auto window = openImport(write("device 7.csv", kEdeFile), 0);
        window->reject();
        QCOMPARE(window->grid()->table().rowCount(), std::size_t{0});
        QVERIFY(window->objects().empty());

        window->show();
        QCOMPARE(window->grid()->table().rowCount(), std::size_t{4});
        setAddress(*window, 0, "10.0.0.7");
        window->btnOk()->click();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(window->grid()->table().rowCount(), std::size_t{0});
        QCOMPARE(window->objects().size(), std::size_t{4});
        window->releaseObjects();
        QVERIFY(window->objects().empty());
    }

    void writeIsRefusedForAnObjectOnlyRead()
    {
        auto window = openImport(write("device 7.csv", kEdeFile), 0);
        tick(*window, 3, E::Write, true);
        QCOMPARE(recording->prompt.errors, QStringList{"Error line 4!! The Variable is only in read"});
        QCOMPARE(cellOf(*window->grid(), 3, at(E::Write)), std::string("N"));
        // A commandable object's Write can be cleared and ticked again.
        tick(*window, 1, E::Write, false);
        QCOMPARE(cellOf(*window->grid(), 1, at(E::Write)), std::string("N"));
        tick(*window, 1, E::Write, true);
        QCOMPARE(cellOf(*window->grid(), 1, at(E::Write)), std::string("Y"));
        QCOMPARE(recording->prompt.errors.size(), 1);
    }

    void selectAllAndUnselectAllFollowTheFilter()
    {
        auto window = openImport(write("device 7.csv", kEdeFile), 0);
        window->btnUnselectAll()->click();
        QCOMPARE(column(*window, E::Import), std::string("NNNN"));
        window->filter()->setText("VALVE");
        QVERIFY(window->grid()->isRowHidden(0));
        QVERIFY(!window->grid()->isRowHidden(1));
        window->btnSelectAll()->click();
        QCOMPARE(column(*window, E::Import), std::string("NYNN"));
        window->filter()->clear();
        window->btnSelectAll()->click();
        tick(*window, 2, E::Import, false);
        setAddress(*window, 0, "10.0.0.7");
        window->btnOk()->click();
        QCOMPARE(window->result(), int(QDialog::Accepted));
        std::string chosen;
        for (const EdeObject& o : window->objects()) chosen += o.importObject ? "Y" : "N";
        QCOMPARE(chosen, std::string("YYNY"));
    }

    void okChecksTheDeviceByTheBacnetType()
    {
        const QString file = write("device 7.csv", kEdeFile);
        const struct {
            int bacnetType;
            const char* text;
            const char* error;
        } cases[] = {
            {0, "192.168.0.300", "Device 7: Error!! IP Address is not correct"},
            {0, "", "Device 7 has no IP address: type it into the table of devices."},
            {0, "192.168.0.30", nullptr},
            {1, "255", "Device 7: Error!! Slave ID must be between 0 and 254"},
            {1, " ", "Device 7 has no slave ID: type it into the table of devices."},
            {1, "0", nullptr},
            {2, "", nullptr},
        };
        for (const auto& c : cases) {
            recording->prompt.errors.clear();
            auto window = openImport(file, c.bacnetType);
            setAddress(*window, 0, c.text);
            window->btnOk()->click();
            QCOMPARE(recording->prompt.errors, c.error ? QStringList{c.error} : QStringList{});
            QCOMPARE(window->isVisible(), c.error != nullptr);
        }
    }

    void aFileWithoutObjectsSaysWhy()
    {
        auto window = openImport(write("commas.csv", QByteArray("A,1\r\n").repeated(9)), 0);
        QCOMPARE(window->grid()->table().rowCount(), std::size_t{1});
        QCOMPARE(recording->prompt.errors.size(), 1);
        // What was looked for is named.
        QVERIFY(recording->prompt.errors.front().startsWith(
            "No line of the file marks where the objects begin: neither a line starting with \"#mandatory\" nor a "
            "title line naming the columns object-name, object-type and object-instance"));
        QVERIFY(recording->prompt.errors.front().endsWith("/commas.csv"));
        QCOMPARE(window->devicesModel()->rowCount(), 0);
        // Nothing to tick in the empty row; OK imports nothing.
        tick(*window, 0, E::Import, true);
        QCOMPARE(cellOf(*window->grid(), 0, at(E::Import)), std::string());
    }

    void importEdeAddsTheChosenObjectsToTheTables()
    {
        write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
        BacnetAccessWindow access(*session_, *services_);
        access.show();
        TextTableModel& read = access.table(StoredTable::BacnetRead)->tableModel();
        read.setData(read.index(0, read.modelColumn(at(R::Address))), "3");
        read.setData(read.index(0, read.modelColumn(at(R::Position))), "10");
        read.setData(read.index(0, read.modelColumn(at(R::NumByte))), "4");

        QDir(folder_->path()).mkdir("devices");
        const QString ede = folder_->path() + "/devices/device 7.csv";
        QFile::copy(write("device 7.csv", kEdeFile), ede);
        recording->fileDialogs.nextFile = ede;
        importThroughAccessWindow(access, [](ImportEdeWindow& window) {
            setAddress(window, 0, "7");
            window.btnOk()->click();
        });
        QCOMPARE(recording->fileDialogs.folders, QStringList{folder_->path()});
        QCOMPARE(recording->fileDialogs.titles, QStringList{"Import BACnet EDE File"});
        QCOMPARE(session_->context.edeFilePath, pathFromUtf8((folder_->path() + "/devices").toStdString()));

        const TextTable& rows = access.table(StoredTable::BacnetRead)->table();
        QCOMPARE(rows.cell(1, R::Mnemonic), std::string("AI1 - Room temp"));
        QCOMPARE(rows.cell(1, R::Address), std::string("7"));
        // Each value in the lowest gap that holds it around the read at 10..13, the reads first.
        QCOMPARE(rows.cell(1, R::Position), std::string("0"));
        QCOMPARE(rows.cell(3, R::Position), std::string("8"));
        QCOMPARE(rows.cell(4, R::Position), std::string("14"));
        const TextTable& writes = access.table(StoredTable::BacnetWrite)->table();
        QCOMPARE(writes.cell(0, W::ObjectType), std::string("Analog Output"));
        QCOMPARE(writes.cell(1, W::ObjectType), std::string("Binary Value"));
        QCOMPARE(writes.cell(2, W::ObjectType), std::string());
        QCOMPARE(writes.cell(0, W::Position), std::string("18"));
        QCOMPARE(writes.cell(1, W::Position), std::string("9"));
        QCOMPARE(recording->prompt.informations,
                 QStringList{"4 read requests and 2 write requests added, values at 0..9 and 14..21."});
        // One step for both tabs: undone from the read tab, the writes go too.
        access.table(StoredTable::BacnetRead)->undoAction()->trigger();
        QCOMPARE(access.table(StoredTable::BacnetRead)->table().cell(1, R::Mnemonic), std::string());
        QCOMPARE(access.table(StoredTable::BacnetRead)->table().cell(0, R::Position), std::string("10"));
        QCOMPARE(access.table(StoredTable::BacnetWrite)->table().cell(0, W::ObjectType), std::string());
        QCOMPARE(access.table(StoredTable::BacnetWrite)->table().cell(1, W::ObjectType), std::string());
        access.table(StoredTable::BacnetRead)->redoAction()->trigger();
        QCOMPARE(access.table(StoredTable::BacnetWrite)->table().cell(1, W::ObjectType), std::string("Binary Value"));
    }

    // A device file in UTF-8 without a mark, a configuration whose typed read
    // takes bytes 8..1437: the values fill the eight bytes before it, a
    // settable input is read only, and what finds no room is left out and told.
    void importFillsTheGapsAndTellsWhatDidNotFit()
    {
        write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");
        BacnetAccessWindow access(*session_, *services_);
        access.show();
        TextTableModel& typed = access.table(StoredTable::BacnetRead)->tableModel();
        typed.setData(typed.index(0, typed.modelColumn(at(R::Address))), "10.0.0.1");
        typed.setData(typed.index(0, typed.modelColumn(at(R::Position))), "8");
        typed.setData(typed.index(0, typed.modelColumn(at(R::NumByte))), "1430");
        const QByteArray utf8 = "PROJECT_NAME;L\xC3\xBC"
                                "ftung\nVERSION_OF_REFERENCEFILE;1\nTIMESTAMP_OF_LAST_CHANGE;\n"
                                "AUTHOR_OF_LAST_CHANGE;\nVERSION_OF_LAYOUT;2.2\n\n"
                                "#mandatory;mandatory;mandatory;mandatory;mandatory;optional\n"
                                "# keyname;device obj.-instance;object-name;object-type;object-instance;description\n"
                                "K1;7;Vorlauf S\xC3\xBC"
                                "d;0;1;Zuluft \xC2\xB0"
                                "C;;;;Y;\n"
                                "K2;7;Sollwert;2;2;;\n"
                                "K3;7;Z\xC3\xA4hler;46;3;;\n";
        recording->fileDialogs.nextFile = write("lueftung.csv", utf8);
        importThroughAccessWindow(access, [](ImportEdeWindow& window) {
            setAddress(window, 0, "10.0.0.7");
            window.btnOk()->click();
        });
        const TextTable& reads = access.table(StoredTable::BacnetRead)->table();
        QCOMPARE(reads.cell(1, R::Mnemonic), std::string("Vorlauf S\xC3\xBC"
                                                         "d - Zuluft \xC2\xB0"
                                                         "C"));
        QCOMPARE(reads.cell(1, R::Position), std::string("0"));
        QCOMPARE(reads.cell(2, R::Position), std::string("4"));
        QCOMPARE(reads.cell(3, R::Address), std::string());
        // The meter's eight bytes, and both writes, find no run of free bytes.
        QCOMPARE(access.table(StoredTable::BacnetWrite)->table().cell(0, W::Address), std::string());
        QCOMPARE(recording->prompt.errors,
                 QStringList{"2 of the chosen objects were not added, or only in part: the BACnet Read or Write table "
                             "has no free row left for them, or no run of free bytes of the exchange memory holds "
                             "their values whole.\n2 read requests and 0 write requests added, values at 0..7."});
        QVERIFY(recording->prompt.informations.isEmpty());
    }

    // A project's file of several devices: each has its row in the table of
    // devices, one Find Devices found starts with its address, the filter
    // shows one device's objects, and OK refuses while a chosen object's
    // device has no address; the requests name each object's own device.
    void aFileOfSeveralDevicesTakesAnAddressPerDevice()
    {
        write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");
        BacnetAccessWindow access(*session_, *services_);
        access.show();
        recording->fileDialogs.nextFile = write("project.csv", kProjectFile);
        DiscoveredDevice found;
        found.instance = 1050;
        found.endpoint = {{127, 0, 0, 1}, 47809};
        access.importEdeWindow()->setFoundDevices({found});
        // As Import EDE hands over the devices of the last search: 1050 answered from 127.0.0.1.
        ImportEdeWindow& window = *access.importEdeWindow();
        window.setBacnetType(0);
        window.setEdeFile(pathFromUtf8(recording->fileDialogs.nextFile.toStdString()));
        window.show();
        QCOMPARE(window.devicesModel()->rowCount(), 2);
        QCOMPARE(window.devicesModel()->index(0, ImportEdeWindow::DeviceName).data().toString(),
                 QStringLiteral("BC-200"));
        QCOMPARE(addressIn(window, 0), QStringLiteral("127.0.0.1"));
        QCOMPARE(addressIn(window, 1), QString());
        QCOMPARE(window.devicesModel()->headerData(ImportEdeWindow::DeviceAddress, Qt::Horizontal).toString(),
                 QStringLiteral("IP Address"));
        // The first device without an address is ready for typing.
        QCOMPARE(window.devices()->currentIndex(), window.devicesModel()->index(1, ImportEdeWindow::DeviceAddress));
        QCOMPARE(column(window, E::Device), std::string("105020011050"));

        QVERIFY(window.deviceFilter()->isVisibleTo(&window));
        window.deviceFilter()->setCurrentIndex(window.deviceFilter()->findData(2001));
        QVERIFY(window.grid()->isRowHidden(0));
        QVERIFY(!window.grid()->isRowHidden(1));
        QVERIFY(window.grid()->isRowHidden(2));
        window.deviceFilter()->setCurrentIndex(0);
        QVERIFY(!window.grid()->isRowHidden(2));

        window.btnOk()->click();
        QCOMPARE(recording->prompt.errors,
                 QStringList{"Device 2001 has no IP address: type it into the table of devices."});
        QVERIFY(window.isVisible());
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(window.devices()));
        QCOMPARE(window.devices()->currentIndex(), window.devicesModel()->index(1, ImportEdeWindow::DeviceAddress));
        // With the keyboard: the address typed into the cell OK pointed at, Enter takes it.
        QApplication::setActiveWindow(&window);
        // Each key to where the focus is: the first opens the cell's editor.
        for (char c : std::string("10.0.0.6")) QTest::keyClick(window.focusWidget(), c);
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        // The delegate takes the text on its next turn of the event loop.
        QTRY_COMPARE(addressIn(window, 1), QStringLiteral("10.0.0.6"));
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(window.devices()));
        window.reject();

        importThroughAccessWindow(access, [](ImportEdeWindow& shown) {
            // The addresses of the last showing stay.
            QCOMPARE(addressIn(shown, 1), QStringLiteral("10.0.0.6"));
            shown.btnOk()->click();
        });
        const TextTable& reads = access.table(StoredTable::BacnetRead)->table();
        QCOMPARE(reads.cell(0, R::Address), std::string("127.0.0.1"));
        QCOMPARE(reads.cell(1, R::Address), std::string("10.0.0.6"));
        QCOMPARE(reads.cell(2, R::Address), std::string("127.0.0.1"));
        QCOMPARE(access.table(StoredTable::BacnetWrite)->table().cell(0, W::Address), std::string("127.0.0.1"));
    }

    // An import that added no row made Cancel ask whether to drop changes.
    void anImportThatAddsNothingLeavesNothingToDrop()
    {
        write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
        BacnetAccessWindow access(*session_, *services_);
        access.show();
        recording->fileDialogs.nextFile = write("device 7.csv", kEdeFile);
        importThroughAccessWindow(access, [](ImportEdeWindow& window) {
            setAddress(window, 0, "7");
            window.btnUnselectAll()->click();
            window.btnOk()->click();
        });
        QVERIFY(!access.importEdeWindow()->isVisible());
        QCOMPARE(access.table(StoredTable::BacnetRead)->table().cell(0, R::Address), std::string());
        access.btnCancel()->click();
        QVERIFY(recording->prompt.questions.isEmpty());
        QVERIFY(!access.isVisible());
    }

    void cancellingKeepsTheTablesButNotTheFolder()
    {
        write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");
        BacnetAccessWindow access(*session_, *services_);
        access.show();
        const auto start = session_->context.edeFilePath;
        const TextTable before = access.table(StoredTable::BacnetRead)->table();

        // The file dialog cancelled: nothing changes.
        recording->fileDialogs.nextFile.clear();
        bool opened = false;
        importThroughAccessWindow(access, [&](ImportEdeWindow&) { opened = true; });
        QVERIFY(!opened);
        QCOMPARE(session_->context.edeFilePath, start);

        // The import window cancelled, after the address was typed: the folder is kept, and so is the address.
        QDir(folder_->path()).mkdir("other");
        const QString ede = folder_->path() + "/other/dev.csv";
        QFile::copy(write("dev.csv", kEdeFile), ede);
        recording->fileDialogs.nextFile = ede;
        importThroughAccessWindow(access, [&](ImportEdeWindow& window) {
            opened = true;
            setAddress(window, 0, "10.1.1.1");
            window.btnCancel()->click();
        });
        QVERIFY(opened);
        QCOMPARE(session_->context.edeFilePath, pathFromUtf8((folder_->path() + "/other").toStdString()));
        QVERIFY(access.table(StoredTable::BacnetRead)->table() == before);

        // A name that names no file: no window, the folder still taken.
        opened = false;
        recording->fileDialogs.nextFile = folder_->path() + "/typed.csv";
        importThroughAccessWindow(access, [&](ImportEdeWindow&) { opened = true; });
        QVERIFY(!opened);
        QCOMPARE(session_->context.edeFilePath, pathFromUtf8(folder_->path().toStdString()));
        // The device's address typed before the Cancel is there at the next showing.
        recording->fileDialogs.nextFile = ede;
        importThroughAccessWindow(access, [&](ImportEdeWindow& window) {
            opened = true;
            QCOMPARE(addressIn(window, 0), QStringLiteral("10.1.1.1"));
        });
        QVERIFY(opened);
    }

    void theKeyboardAloneChoosesAndConfirms()
    {
        auto window = openImport(write("device 7.csv", kEdeFile), 1);
        QApplication::setActiveWindow(window.get());
        window->devices()->setFocus();
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        // Typing into the address cell edits it; Tab takes the address and goes on.
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QVERIFY(QApplication::focusWidget() != window->devices());
        press(Qt::Key_Tab);
        QCOMPARE(addressIn(*window, 0), QStringLiteral("7"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->filter()));
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->grid()));
        // The first cell is row 1's Import box: Space clears it, Space on Write in row 4 is refused.
        press(Qt::Key_Space);
        QCOMPARE(cellOf(*window->grid(), 0, at(E::Import)), std::string("N"));
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        QCOMPARE(recording->prompt.errors, QStringList{"Error line 4!! The Variable is only in read"});
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->btnOk()));
        press(Qt::Key_Return);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->addresses(), (EdeAddresses{{7, "7"}}));
        QVERIFY(!window->objects().front().importObject);
    }

    // Enter in the address typed into the table of devices takes it and
    // confirms the window, after its check.
    void enterInTheAddressConfirms()
    {
        auto window = openImport(write("device 7.csv", kEdeFile), 1);
        QApplication::setActiveWindow(window.get());
        window->devices()->setFocus();
        // The first key opens the cell's editor, which takes the rest.
        for (const char key : std::string("300")) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(key)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(recording->prompt.errors, QStringList{"Device 7: Error!! Slave ID must be between 0 and 254"});
        QVERIFY(window->isVisible());
        window->devices()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(window->addresses(), (EdeAddresses{{7, "7"}}));
    }

    void followsTheLanguageWithTheAccessWindow()
    {
        BacnetAccessWindow access(*session_, *services_);
        session_->strings.set(700, "EDE-Datei importieren");
        session_->strings.set(708, "Name des Objekts");
        access.setLang();
        ImportEdeWindow& window = *access.importEdeWindow();
        QCOMPARE(window.windowTitle(), QStringLiteral("EDE-Datei importieren"));
        QCOMPARE(window.grid()->tableModel().columnTitle(at(E::Name)), QStringLiteral("Name des Objekts"));
        // The fixed captions stay.
        QCOMPARE(window.btnUnselectAll()->text(), QStringLiteral("&Unselect All"));
    }
};

QTEST_MAIN(ImportEdeWindowTest)
#include "import_ede_window_test.moc"
