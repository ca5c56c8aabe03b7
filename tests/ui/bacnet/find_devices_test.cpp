// Run under tests/support/bacnet_devices/bacnet_devices.js, which plays the devices
// with node-bacnet on 127.0.0.1 and names their ports in TESSERA_TEST_DEVICES.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_file.h"
#include "core/ede/ede_file.h"
#include "core/ede/ede_selection.h"
#include "core/platform/paths.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/bacnet/find_devices_dialog.h"
#include "ui/bacnet/import_ede_window.h"
#include "ui/bacnet/plant_check_dialog.h"
#include "ui/platform/udp_ports.h"
#include "ui/table_view/beside_column.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_aids.h"
#include "ui/table_view/text_table_model.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

using R = ReadColumn;
using W = WriteColumn;

QString device(const QString& name)
{
    const QStringList devices = qEnvironmentVariable("TESSERA_TEST_DEVICES").split(';');
    for (const QString& entry : devices) {
        if (entry.startsWith(name + '=')) return entry.mid(name.size() + 1);
    }
    qFatal(
        "TESSERA_TEST_DEVICES names no device %s: run this test under tests/support/bacnet_devices/bacnet_devices.js",
        qPrintable(name));
}

QString portOf(const QString& name)
{
    return device(name).section(':', 1);
}

// Runs step once a modal window of type T is the active one (the dialogs'
// exec() does not return to the test before they close).
template <typename T> void whenModal(std::function<void(T&)> step)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            step(*window);
            // A failed check leaves the window open: close it, so exec() returns and the test ends.
            if (QTest::currentTestFailed() && window->isVisible()) window->reject();
        }
    });
    poll->start();
}

// Sockets the system refuses to open, as when another program holds the port.
class RefusedPort : public WindowUdpPort {
public:
    bool open(std::uint16_t, std::string& reason) override
    {
        reason = "Address in use";
        return false;
    }
    void close() override {}
    bool isOpen() const override { return false; }
    std::uint16_t localPort() const override { return 0; }
    bool send(const UdpEndpoint&, std::span<const std::uint8_t>, std::string& reason) override
    {
        reason = "not open";
        return false;
    }
};

class RefusedPorts : public UdpPorts {
public:
    std::unique_ptr<WindowUdpPort> create() override
    {
        ++created;
        return std::make_unique<RefusedPort>();
    }
    int created = 0;
};

} // namespace

class FindDevicesTest : public WindowTestBase {
    Q_OBJECT

private:
    std::unique_ptr<BacnetAccessWindow> open(int bacnetType)
    {
        write("ParGen.xml", QByteArray("<Par_Gen><BACnet_Master_Type>") + QByteArray::number(bacnetType) +
                                "</BACnet_Master_Type></Par_Gen>");
        auto window = std::make_unique<BacnetAccessWindow>(*session_, *services_);
        window->show();
        return window;
    }

    // Searches the addresses typed and waits for the search to end.
    static void search(FindDevicesDialog& dialog, const QString& addresses)
    {
        QSignalSpy finished(&dialog, &FindDevicesDialog::searchFinished);
        dialog.addresses()->setText(addresses);
        dialog.btnSearchClick();
        QVERIFY(finished.wait(5000));
    }

    static QStringList listed(const FindDevicesDialog& dialog)
    {
        QStringList rows;
        const QAbstractItemModel* model = dialog.deviceList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column) {
                cells << model->index(row, column).data().toString();
            }
            rows << cells.join(' ');
        }
        return rows;
    }

private slots:
    void init()
    {
        startSession();
        session_->context.parGenFile = filePath("ParGen.xml");
        session_->context.bacnetAccessFile = filePath("BACnet_Master_Access.xml");
        session_->context.canReceiveFile = filePath("CAN_Receive_Frames.xml");
        session_->context.canSendFile = filePath("CAN_Send_Frames.xml");
    }

    // Find Devices, choose the boiler controller, import its objects, OK: the
    // stored requests name the device's address and its objects.
    void aFoundDevicesObjectsBecomeStoredRequests()
    {
        auto window = open(0);
        QString importAddress;
        int listedObjects = 0;
        whenModal<FindDevicesDialog>([&](FindDevicesDialog& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Find BACnet Devices"));
            search(dialog, device("plant") + ", " + device("small"));
            QCOMPARE(listed(dialog), (QStringList{"1050 127.0.0.1:" + portOf("plant") + " 260 1476 both",
                                                  "2001 127.0.0.1:" + portOf("small") + " 7 480 none"}));
            QCOMPARE(dialog.status()->text(), QStringLiteral("Devices that answered: 2"));
            QSignalSpy read(&dialog, &FindDevicesDialog::readFinished);
            dialog.deviceList()->selectRow(0);
            dialog.btnReadClick();
            QVERIFY(dialog.progress()->isVisible());
            // The progress note carries the window's caption.
            QCOMPARE(dialog.progress()->windowTitle(), dialog.windowTitle());
            QVERIFY(read.wait(5000));
            QCOMPARE(read.front().front().toBool(), true);
        });
        whenModal<ImportEdeWindow>([&](ImportEdeWindow& import) {
            importAddress = QString::fromStdString(import.addresses().at(1050));
            listedObjects = static_cast<int>(import.objects().size());
            QVERIFY(import.btnSaveEde()->isVisible());
            import.btnOkClick();
        });
        window->btnFindDevicesClick();
        QCOMPARE(recording->prompt.errors, QStringList());
        QCOMPARE(importAddress, QStringLiteral("127.0.0.1"));
        QCOMPARE(listedObjects, 11);

        window->btnOkClick();
        QCOMPARE(recording->prompt.errors, QStringList());
        const RequestTablesLoad stored = loadRequestTables(session_->context.bacnetAccessFile);
        const std::vector<std::vector<std::string>> reads = {
            {"127.0.0.1", "Analog Input", "1", "Flow temperature - Boiler flow temperature", "0"},
            {"127.0.0.1", "Analog Input", "2", "Return temperature - Boiler return temperature", "4"},
            {"127.0.0.1", "Analog Input", "3",
             "Au\xC3\x9F"
             "entemperatur - Outside; north wall",
             "8"},
            {"127.0.0.1", "Analog Output", "1", "Pump speed - ", "12"},
            {"127.0.0.1", "Analog Value", "10", "Flow set point - Set point of the flow", "16"},
            {"127.0.0.1", "Binary Input", "1", "Burner running - Burner", "20"},
            {"127.0.0.1", "Binary Output", "2", "Pump command - Circulation pump", "21"},
            {"127.0.0.1", "Binary Value", "3", "Summer mode - Set by the operator", "22"},
            {"127.0.0.1", "Multi-State Value", "4", "Boiler stage - Stage 1 to 3", "23"},
            {"127.0.0.1", "Accumulator", "1", "Burner starts - ", "27"},
            {"127.0.0.1", "Large Analog Value", "5", "Energy meter - Heat delivered", "31"},
        };
        for (std::size_t row = 0; row < reads.size(); ++row) {
            const std::vector<std::string> cells = {
                stored.read.cell(row, R::Address), stored.read.cell(row, R::ObjectType),
                stored.read.cell(row, R::Instance), stored.read.cell(row, R::Mnemonic),
                stored.read.cell(row, R::Position)};
            QCOMPARE(cells, reads[row]);
        }
        QCOMPARE(stored.read.cell(reads.size(), R::Address), std::string());
        // Written where the device says Present Value is commandable: a priority array.
        const std::vector<std::string> writes = {"Analog Output", "Analog Value", "Binary Output", "Multi-State Value",
                                                 "Large Analog Value"};
        for (std::size_t row = 0; row < writes.size(); ++row) {
            QCOMPARE(stored.write.cell(row, W::ObjectType), writes[row]);
            QCOMPARE(stored.write.cell(row, W::Address), std::string("127.0.0.1"));
        }
        QCOMPARE(stored.write.cell(writes.size(), W::Address), std::string());
    }

    // The same with the keyboard alone: type the address, Enter searches,
    // Enter on the listed device reads it, Enter on OK imports.
    void theKeyboardAloneFindsAndImports()
    {
        auto window = open(0);
        whenModal<FindDevicesDialog>([&](FindDevicesDialog& dialog) {
            QSignalSpy found(&dialog, &FindDevicesDialog::searchFinished);
            QSignalSpy read(&dialog, &FindDevicesDialog::readFinished);
            // The dialog's own focus: on Windows an offscreen window is not made the active one.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            QCOMPARE(dialog.focusWidget(), dialog.localPort());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            QCOMPARE(dialog.focusWidget(), dialog.addresses());
            QTest::keyClicks(dialog.addresses(), device("small"));
            QTest::keyClick(dialog.addresses(), Qt::Key_Return);
            QVERIFY(found.wait(5000));
            QCOMPARE(dialog.focusWidget(), dialog.deviceList());
            QTest::keyClick(dialog.deviceList(), Qt::Key_Return);
            QVERIFY(read.wait(5000));
        });
        whenModal<ImportEdeWindow>([&](ImportEdeWindow& import) {
            import.btnOk()->setFocus();
            QTest::keyClick(import.btnOk(), Qt::Key_Return);
        });
        window->btnFindDevicesClick();
        QCOMPARE(recording->prompt.errors, QStringList());
        const TextTable& read = window->table(StoredTable::BacnetRead)->table();
        QCOMPARE(read.cell(0, R::ObjectType), std::string("Analog Input"));
        QCOMPARE(read.cell(3, R::ObjectType), std::string("Positive Integer Value"));
        QCOMPARE(read.cell(3, R::Address), std::string("127.0.0.1"));
    }

    void saveAsEdeWritesWhatTheWindowLists()
    {
        auto window = open(0);
        const QString file = path("Room unit.csv");
        recording->fileDialogs.nextSaveFile = file;
        std::vector<EdeObject> listed;
        whenModal<FindDevicesDialog>([&](FindDevicesDialog& dialog) {
            search(dialog, device("small"));
            QSignalSpy read(&dialog, &FindDevicesDialog::readFinished);
            dialog.btnReadClick();
            QVERIFY(read.wait(5000));
        });
        whenModal<ImportEdeWindow>([&](ImportEdeWindow& import) {
            listed = import.objects();
            import.btnSaveEdeClick();
            import.reject();
        });
        window->btnFindDevicesClick();
        QCOMPARE(recording->fileDialogs.titles.last(), QStringLiteral("Save the device's objects as an EDE file"));
        QVERIFY(recording->fileDialogs.folders.last().endsWith("Room unit.csv"));
        const EdeFileContents saved = loadEdeFile(pathFromUtf8(file.toStdString()));
        QCOMPARE(saved.objects.size(), listed.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            QCOMPARE(saved.objects[i].objectName, listed[i].objectName);
            QCOMPARE(saved.objects[i].objectInstance, listed[i].objectInstance);
            QCOMPARE(saved.objects[i].commandable, listed[i].commandable);
        }
        QCOMPARE(session_->context.edeFilePath, pathFromUtf8(folder_->path().toStdString()));
        // Cancelled: no request was added.
        QCOMPARE(window->table(StoredTable::BacnetRead)->table().cell(0, R::Address), std::string());
    }

    void saysWhatWentWrong()
    {
        auto window = open(0);
        FindDevicesDialog& dialog = *window->findDevicesDialog();
        dialog.show();
        dialog.addresses()->setText("127.0.0.1-300");
        dialog.btnSearchClick();
        dialog.port()->setText("0");
        dialog.btnSearchClick();
        dialog.port()->setText("47808");
        dialog.btnReadClick();
        QCOMPARE(recording->prompt.errors,
                 (QStringList{"The addresses are not correct: \"127.0.0.1-300\" ends its range with an octet above 255",
                              "The port must be a number from 1 to 65535.", "Choose a device in the list first."}));
        QVERIFY(!dialog.busy());

        // Nobody answers: the search ends at its time.
        QSignalSpy finished(&dialog, &FindDevicesDialog::searchFinished);
        dialog.addresses()->setText(device("silent"));
        dialog.btnSearchClick();
        QVERIFY(dialog.busy());
        QTest::qWait(50);
        QVERIFY(finished.isEmpty());
        recording->clock.advance(std::chrono::milliseconds(3000));
        QVERIFY(finished.wait(2000));
        QCOMPARE(dialog.status()->text(), QStringLiteral("No device answered."));
        QCOMPARE(dialog.deviceList()->model()->rowCount(), 0);

        // Cancel, or Escape, ends a search at once.
        dialog.addresses()->setText(device("silent"));
        dialog.btnSearchClick();
        QVERIFY(dialog.busy());
        emit dialog.progress()->canceled();
        QVERIFY(!dialog.busy());
        dialog.btnSearchClick();
        QVERIFY(dialog.progress()->isVisible());
        QTest::keyClick(dialog.progress(), Qt::Key_Escape);
        QVERIFY(!dialog.busy());
        QVERIFY(!dialog.progress()->isVisible());
        dialog.reject();

        // An MS/TP configuration has no devices to find from here.
        auto mstp = open(1);
        recording->prompt.errors.clear();
        mstp->btnFindDevicesClick();
        QCOMPARE(recording->prompt.errors,
                 QStringList("Find Devices works for BACnet/IP configurations: MS/TP devices need their EDE file "
                             "(Import EDE)."));
    }

    // The client listens on any free port unless the user chooses another:
    // a port typed is bound as it is, and one another program holds is
    // refused with the system's reason, not swapped for another.
    void theLocalPortIsTheOneChosen()
    {
        auto window = open(0);
        FindDevicesDialog& dialog = *window->findDevicesDialog();
        dialog.show();
        QCOMPARE(dialog.localPort()->currentText(), QStringLiteral("any free port"));
        QCOMPARE(dialog.localPort()->itemText(1), QStringLiteral("47808"));

        // A port that was free a moment ago, never 47808 in a test.
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
        const quint16 free = probe.localPort();
        probe.close();
        dialog.localPort()->setEditText(QString::number(free));
        search(dialog, device("small"));
        QCOMPARE(listed(dialog).size(), 1);
        QUdpSocket other;
        QVERIFY(!other.bind(QHostAddress::AnyIPv4, free, QAbstractSocket::DontShareAddress));
        dialog.reject();

        QUdpSocket holder;
        QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));
        dialog.show();
        dialog.localPort()->setEditText(QString::number(holder.localPort()));
        dialog.addresses()->setText(device("small"));
        dialog.btnSearchClick();
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith("The search could not be started: "));
        QVERIFY(!dialog.busy());
        dialog.localPort()->setEditText("70000");
        dialog.btnSearchClick();
        QCOMPARE(recording->prompt.errors.last(), QStringLiteral("The port must be a number from 1 to 65535."));
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.localPort()));
        dialog.reject();
    }

    // A device whose answers cannot be read is reported with the fault, not
    // as silent: in the search's status and when its objects are read.
    void aDeviceAnsweringMalformedDatagramsIsReportedAsSuch()
    {
        auto window = open(0);
        FindDevicesDialog& dialog = *window->findDevicesDialog();
        dialog.show();
        search(dialog, device("garbled"));
        QCOMPARE(dialog.status()->text(),
                 "Devices that answered: 1\nMalformed datagrams were refused; the last: " + device("garbled") +
                     ": the BVLC length says 255 octets, the datagram holds 8");
        QSignalSpy read(&dialog, &FindDevicesDialog::readFinished);
        dialog.deviceList()->selectRow(0);
        dialog.btnReadClick();
        for (int turn = 0; turn < 5 && read.isEmpty(); ++turn) {
            // Each answer arrives before the time of its request runs out.
            QTest::qWait(100);
            recording->clock.advance(std::chrono::milliseconds(2000));
            read.wait(200);
        }
        QCOMPARE(read.size(), 1);
        QCOMPARE(recording->prompt.errors,
                 QStringList("The device answered with malformed datagrams: 3 malformed datagram(s) in answer to "
                             "ReadProperty of DEV 3002 protocol-services-supported, the last: the BVLC length says "
                             "255 octets, the datagram holds 8"));
        dialog.reject();
    }

    // The dialog takes its socket from the services, and a socket the system
    // refuses is named with the system's reason; nothing is searched.
    void theSocketComesFromTheServices()
    {
        RefusedPorts ports;
        Services services = recording->services();
        Services refusing{services.prompt,   services.fileDialogs, services.urlOpener,  services.programRunner,
                          services.icmpEcho, services.clock,       services.httpClient, ports,
                          services.canBuses};
        write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type></Par_Gen>");
        BacnetAccessWindow window(*session_, refusing);
        FindDevicesDialog& dialog = *window.findDevicesDialog();
        dialog.show();
        dialog.addresses()->setText(device("silent"));
        dialog.btnSearchClick();
        QCOMPARE(ports.created, 1);
        QCOMPARE(recording->prompt.errors, QStringList("The search could not be started: Address in use"));
        QVERIFY(!dialog.busy());
        dialog.reject();
    }

    // Check on the Network with the tables in hand (not yet stored): the
    // devices reached through the address map, the results beside each
    // request, the one problem listed, and choosing it selects its row.
    void checksTheTablesInHandOnTheNetwork()
    {
        write("BACnet_Master_Access.xml",
              "<BACnet_Master_Access><BACnet_Read>"
              "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.10.50\" Object_Type=\"Analog Input\" Instance=\"1\" "
              "Property=\"Present Value (85)\" NumByte=\"4\" PollTime=\"1000\" Position=\"0\" StartBit=\"0\"/>"
              "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.10.60\" Object_Type=\"Analog Input\" Instance=\"1\" "
              "Property=\"Present Value (85)\" NumByte=\"4\" Enable_Destination=\"Y\" Destination_Network=\"5\" "
              "Destination_Length=\"1\" Destination_Address=\"7\" PollTime=\"1000\" Position=\"4\" StartBit=\"0\"/>"
              "</BACnet_Read><BACnet_Write/></BACnet_Master_Access>");
        auto window = open(0);
        // Edited, not stored: AI 3 into 2 bytes, one problem.
        EditingTable& read = *window->table(StoredTable::BacnetRead);
        const auto cell = [](R column, std::string text) {
            return CellChange{2, static_cast<std::size_t>(column), std::move(text)};
        };
        read.tableModel().editCells({cell(R::Enable, "Y"), cell(R::PollTime, "1000"), cell(R::EnableDestination, "N"),
                                     cell(R::Address, "192.168.10.50"), cell(R::ObjectType, "Analog Input"),
                                     cell(R::Instance, "3"), cell(R::Property, "Present Value (85)"),
                                     cell(R::NumByte, "2"), cell(R::Position, "8")},
                                    QStringLiteral("typed"));
        QStringList results;
        whenModal<PlantCheckDialog>([&](PlantCheckDialog& dialog) {
            QVERIFY(!dialog.resultsShown());
            dialog.addressMap()->setText("192.168.10.50=" + device("plant") + " 192.168.10.60=" + device("router"));
            QSignalSpy finished(&dialog, &PlantCheckDialog::checkFinished);
            dialog.btnCheckClick();
            QVERIFY(dialog.progress()->isVisible());
            QVERIFY(finished.wait(5000));
            QVERIFY(dialog.resultsShown());
            const QAbstractItemModel* model = dialog.results()->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                results << model->index(row, 0).data().toString() + " | " + model->index(row, 2).data().toString();
            }
            QCOMPARE(dialog.summary()->text(),
                     QStringLiteral("1 problem found on the network. Nothing was written to the plant."));
            QCOMPARE(dialog.problems()->count(), 1);
            dialog.problems()->setCurrentRow(0);
            dialog.btnHideClick();
            QVERIFY(!dialog.resultsShown());
            dialog.reject();
        });
        window->btnCheckNetworkClick();
        QCOMPARE(recording->prompt.errors, QStringList());
        QCOMPARE(results, (QStringList{"read row 1 | 0 (Real)", "read row 2 | 0 (Real)",
                                       "read row 3 | NByte 2 is too small for the value: Real, 4 bytes"}));
        QCOMPARE(window->pageControl()->currentIndex(), 0);
        QCOMPARE(read.currentIndex().row(), 2);
    }

    // Runs Check on the Network of the window's tables through the map, and
    // closes the dialog with its results (or hides them first).
    static void checkOnTheNetwork(BacnetAccessWindow& window, const QString& map, bool hide = false)
    {
        whenModal<PlantCheckDialog>([map, hide](PlantCheckDialog& dialog) {
            if (!map.isEmpty()) {
                dialog.addressMap()->setText(map);
                QSignalSpy finished(&dialog, &PlantCheckDialog::checkFinished);
                dialog.btnCheckClick();
                QVERIFY(finished.wait(5000));
            }
            if (hide) dialog.btnHideClick();
            dialog.reject();
        });
        window.btnCheckNetworkClick();
    }

    // The notes beside a table, "row: text", red ones marked with "!".
    static QStringList beside(const BesideColumn& column)
    {
        QStringList notes;
        const QAbstractItemModel* model = column.view()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const std::optional<RowNote> note = column.note(static_cast<std::size_t>(row));
            const QString shown = model->index(row, 0).data().toString();
            if (!note) {
                if (!shown.isEmpty()) notes << QString::number(row) + ": shown without a note: " + shown;
                continue;
            }
            const bool red = model->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color() == QColor(170, 0, 0);
            if (shown != note->text || red != note->problem) notes << QString::number(row) + ": shown otherwise";
            notes << QString::number(row) + ": " + (note->problem ? "! " : "") + note->text;
        }
        return notes;
    }

    // The column's row stands level with the table's, at the top of both viewports.
    static void levelWith(const EditingTable& table, const BesideColumn& column, int row)
    {
        const QTableView& view = *column.view();
        QCOMPARE(view.horizontalHeader()->height(), table.horizontalHeader()->height());
        QCOMPARE(view.viewport()->mapToGlobal(QPoint(0, 0)).y(), table.viewport()->mapToGlobal(QPoint(0, 0)).y());
        QCOMPARE(view.viewport()->height(), table.viewport()->height());
        QCOMPARE(view.verticalScrollBar()->value(), table.verticalScrollBar()->value());
        QCOMPARE(view.rowAt(0), table.rowAt(0));
        QCOMPARE(view.visualRect(view.model()->index(row, 0)).top(),
                 table.visualRect(table.model()->index(row, 0)).top());
    }

    // The results of Check on the Network beside the rows they belong to, on
    // both tabs and below gaps between rows in use; one scroll position for
    // the table and its column; the current row's result in the status line;
    // a row edited loses its result, and Hide Results takes the column away.
    void theResultsStandBesideTheirRowsUntilHidden()
    {
        write("BACnet_Master_Access.xml",
              "<BACnet_Master_Access><BACnet_Read>"
              "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.10.50\" Object_Type=\"Analog Input\" Instance=\"1\" "
              "Property=\"Present Value (85)\" NumByte=\"4\" PollTime=\"1000\" Position=\"0\" StartBit=\"0\"/>"
              "</BACnet_Read><BACnet_Write/></BACnet_Master_Access>");
        auto window = open(0);
        window->resize(1000, 420);
        EditingTable& read = *window->table(StoredTable::BacnetRead);
        EditingTable& write = *window->table(StoredTable::BacnetWrite);
        const int columns = read.model()->columnCount();
        const auto readRow = [](std::size_t row, const char* instance, const char* bytes, const char* position) {
            const auto cell = [row](R column, std::string text) {
                return CellChange{row, static_cast<std::size_t>(column), std::move(text)};
            };
            return std::vector<CellChange>{cell(R::Enable, "Y"),
                                           cell(R::PollTime, "1000"),
                                           cell(R::EnableDestination, "N"),
                                           cell(R::Address, "192.168.10.50"),
                                           cell(R::ObjectType, "Analog Input"),
                                           cell(R::Instance, instance),
                                           cell(R::Property, "Present Value (85)"),
                                           cell(R::NumByte, bytes),
                                           cell(R::Position, position)};
        };
        const auto writeRow = [](std::size_t row, const char* type, const char* dataType, const char* instance,
                                 const char* bytes, const char* position) {
            const auto cell = [row](W column, std::string text) {
                return CellChange{row, static_cast<std::size_t>(column), std::move(text)};
            };
            return std::vector<CellChange>{
                cell(W::Enable, "Y"),        cell(W::Address, "192.168.10.50"), cell(W::ObjectType, type),
                cell(W::DataType, dataType), cell(W::Instance, instance),       cell(W::Property, "Present Value (85)"),
                cell(W::Priority, "8"),      cell(W::NumByte, bytes),           cell(W::OnChange, "Y"),
                cell(W::PollTime, "0"),      cell(W::Position, position),       cell(W::StartBit, "0")};
        };
        // Row 3 into too few bytes; row 41 below a long gap.
        for (auto rows : {readRow(2, "3", "2", "8"), readRow(40, "2", "4", "12")}) {
            read.tableModel().editCells(rows, QStringLiteral("typed"));
        }
        // The write rows below an empty one: a commandable Analog Value, a Binary Value that is not.
        for (auto rows : {writeRow(1, "Analog Value", "Real", "10", "4", "100"),
                          writeRow(2, "Binary Value", "Enumerated", "3", "1", "104")}) {
            write.tableModel().editCells(rows, QStringLiteral("typed"));
        }
        BesideColumn& readResults = *window->networkResults(StoredTable::BacnetRead);
        BesideColumn& writeResults = *window->networkResults(StoredTable::BacnetWrite);
        QVERIFY(!readResults.shown() && !writeResults.shown());

        checkOnTheNetwork(*window, "192.168.10.50=" + device("plant"));
        QCOMPARE(recording->prompt.errors, QStringList());
        QVERIFY(readResults.isVisible());
        QCOMPARE(
            beside(readResults),
            (QStringList{"0: 0 (Real)", "2: ! NByte 2 is too small for the value: Real, 4 bytes", "40: 0 (Real)"}));
        // Beside the rows, not among the table's cells: copy, find and export see the same columns.
        QCOMPARE(read.model()->columnCount(), columns);
        QCOMPARE(read.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        levelWith(read, readResults, 0);

        // The table scrolled: the column follows; the column scrolled: the table follows.
        read.selectCell(40, static_cast<std::size_t>(R::Instance));
        QVERIFY(read.verticalScrollBar()->value() > 0);
        levelWith(read, readResults, 40);
        readResults.view()->verticalScrollBar()->setValue(1);
        QCOMPARE(read.verticalScrollBar()->value(), 1);
        levelWith(read, readResults, 2);

        // The keyboard reads the current row's result in the status line.
        TableAids& aids = *window->aids();
        QCOMPARE(aids.noteText()->text(), QStringLiteral("Network: 0 (Real)"));
        QTest::keyClick(&read, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&read, Qt::Key_Down);
        QCOMPARE(aids.noteText()->text(), QString());
        QTest::keyClick(&read, Qt::Key_Down);
        QCOMPARE(aids.noteText()->text(), QStringLiteral("Network: NByte 2 is too small for the value: Real, 4 bytes"));

        window->pageControl()->setCurrentIndex(1);
        QCOMPARE(window->activeTable(), &write);
        QVERIFY(writeResults.isVisible());
        QCOMPARE(beside(writeResults),
                 (QStringList{"1: 0 (Real)", "2: ! Priority 8 is given, but the object has no priority array: its "
                                             "Present Value is not commandable"}));
        levelWith(write, writeResults, 2);

        // An edit takes the result of its row alone; undone, the row's result stays gone.
        window->pageControl()->setCurrentIndex(0);
        read.selectCell(2, static_cast<std::size_t>(R::NumByte));
        read.model()->setData(read.currentIndex(), QStringLiteral("4"));
        QCOMPARE(beside(readResults), (QStringList{"0: 0 (Real)", "40: 0 (Real)"}));
        QCOMPARE(aids.noteText()->text(), QString());
        read.undoAction()->trigger();
        QCOMPARE(read.table().cell(2, static_cast<std::size_t>(R::NumByte)), "2");
        QCOMPARE(beside(readResults), (QStringList{"0: 0 (Real)", "40: 0 (Real)"}));
        // Opened again after the edit, the dialog lists no problem of rows that may have moved; the rows beside keep
        // theirs.
        int problemsListed = -1;
        whenModal<PlantCheckDialog>([&problemsListed](PlantCheckDialog& dialog) {
            problemsListed = dialog.problems()->count() + (dialog.resultsShown() ? 1000 : 0);
            dialog.reject();
        });
        window->btnCheckNetworkClick();
        QCOMPARE(problemsListed, 0);
        QCOMPARE(beside(readResults), (QStringList{"0: 0 (Real)", "40: 0 (Real)"}));

        // Hide Results: both columns go, and the table has its own scroll bar again.
        checkOnTheNetwork(*window, {}, true);
        QVERIFY(!readResults.shown() && !writeResults.shown());
        QCOMPARE(read.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(!readResults.note(0));
        QCOMPARE(aids.noteText()->text(), QString());
    }

    // A wrong address map is named and nothing is asked; Cancel (Escape) of
    // the progress dialog ends the check without results.
    void aWrongMapIsNamedAndCancelEndsTheCheck()
    {
        write("BACnet_Master_Access.xml",
              "<BACnet_Master_Access><BACnet_Read>"
              "<row Enable=\"Y\" IP_Address_Slave_ID=\"192.168.10.51\" Object_Type=\"Analog Input\" Instance=\"1\" "
              "Property=\"Present Value (85)\" NumByte=\"4\" PollTime=\"1000\" Position=\"0\" StartBit=\"0\"/>"
              "</BACnet_Read><BACnet_Write/></BACnet_Master_Access>");
        auto window = open(0);
        PlantCheckDialog& dialog = *window->plantCheckDialog();
        dialog.setTables(0, &window->table(StoredTable::BacnetRead)->table(),
                         &window->table(StoredTable::BacnetWrite)->table());
        dialog.setRequestTimeout(std::chrono::milliseconds(5000));
        dialog.show();
        dialog.addressMap()->setText("192.168.10.51");
        dialog.btnCheckClick();
        QCOMPARE(recording->prompt.errors,
                 QStringList("The address map is not right: \"192.168.10.51\" has no \"=\" between an address and "
                             "where to ask it"));
        QVERIFY(!dialog.busy());
        dialog.addressMap()->setText("192.168.10.51=" + device("silent"));
        dialog.btnCheckClick();
        QVERIFY(dialog.busy());
        QVERIFY(dialog.progress()->isVisible());
        QTest::keyClick(dialog.progress(), Qt::Key_Escape);
        QVERIFY(!dialog.busy());
        QVERIFY(!dialog.progress()->isVisible());
        QVERIFY(!dialog.resultsShown());
        dialog.reject();
    }
};

QTEST_MAIN(FindDevicesTest)
#include "find_devices_test.moc"
