#include <functional>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/can/frame_columns.h"
#include "core/configuration/stored_tables.h"
#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_selection.h"
#include "core/platform/paths.h"
#include "dbc_plant.h"
#include "recording_services.h"
#include "ui/can/frames_window.h"
#include "ui/can/import_dbc_window.h"
#include "ui/memory/memory_map_window.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

using D = DbcColumn;
using R = ReceiveColumn;
using T = TransmitColumn;

template <typename Column> std::size_t at(Column column)
{
    return static_cast<std::size_t>(column);
}

// ChillerData 0x3E8 (6 signal bytes), ChillerCommand 0x3E9 (3), ChillerEnergy 29-bit 0x7D0 (6); no node.
QString chiller()
{
    return QStringLiteral(TESSERA_DBC_DATA "/kvaser_crlf.dbc");
}

} // namespace

class ImportDbcWindowTest : public WindowTestBase {
    Q_OBJECT

private:
    std::unique_ptr<ImportDbcWindow> openImport(const QString& file, StoredTable from = StoredTable::CanReceive)
    {
        auto window = std::make_unique<ImportDbcWindow>(*session_, *services_);
        window->setDbcFile(pathFromUtf8(file.toStdString()), from);
        window->show();
        return window;
    }

    static void tick(ImportDbcWindow& window, std::size_t row, DbcColumn column, bool checked)
    {
        TextTableModel& model = window.grid()->tableModel();
        model.setData(model.index(static_cast<int>(row), model.modelColumn(at(column))),
                      checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    static std::string column(const ImportDbcWindow& window, DbcColumn c)
    {
        std::string texts;
        for (std::size_t row = 0; row < window.grid()->table().rowCount(); ++row)
            texts += window.grid()->table().cell(row, at(c)) + "|";
        return texts;
    }

    static QList<int> shown(const ImportDbcWindow& window)
    {
        QList<int> rows;
        for (int row = 0; row < window.grid()->tableModel().rowCount(); ++row) {
            if (!window.grid()->isRowHidden(row)) rows.append(row);
        }
        return rows;
    }

    // Import DBC of a frame window, the selection window acted on once it stands.
    void importThroughFramesWindow(FramesWindow& frames, const QString& file,
                                   const std::function<void(ImportDbcWindow&)>& act)
    {
        recording->fileDialogs.nextFile = file;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ImportDbcWindow& window = *frames.importDbc();
            if (window.isVisible()) act(window);
            if (window.isVisible()) window.reject();
        });
        timer.start(0);
        frames.btnImportDbc()->click();
    }

    static void chooseDataAndCommand(ImportDbcWindow& window)
    {
        tick(window, 0, D::Choose, true);
        tick(window, 1, D::Choose, true);
        tick(window, 1, D::Transmit, true);
        window.btnOk()->click();
    }

private slots:
    void init()
    {
        startSession();
        session_->context.confDir = pathFromUtf8(folder_->path().toStdString());
        session_->context.parGenFile = filePath("ParGen.xml");
        session_->context.bacnetAccessFile = filePath("BACnet_Master_Access.xml");
        session_->context.canReceiveFile = filePath("CAN_Receive_Frames.xml");
        session_->context.canSendFile = filePath("CAN_Send_Frames.xml");
    }

    void listsTheMessagesWithTheirChoicesAndFilters()
    {
        auto window = openImport(chiller(), StoredTable::CanTransmit);
        QCOMPARE(window->windowTitle(), QStringLiteral("Import CAN Database"));
        QVERIFY(window->bytesExplained()->text().startsWith("The converter copies whole data bytes"));
        QCOMPARE(column(*window, D::Identifier), std::string("0x3E8|0x3E9|0x000007D0|"));
        QCOMPARE(column(*window, D::Dlc), std::string("8|3|6|"));
        QCOMPARE(column(*window, D::CycleTime), std::string("200|1000||"));
        // No node decides: nothing starts chosen, each goes where the import started.
        QCOMPARE(column(*window, D::Choose), std::string("N|N|N|"));
        QCOMPARE(column(*window, D::Transmit), std::string("Y|Y|Y|"));

        window->filter()->setText("command");
        QCOMPARE(shown(*window), QList<int>{1});
        window->filter()->setText("7d0");
        QCOMPARE(shown(*window), QList<int>{2});
        // Select All takes the messages shown only.
        window->btnSelectAll()->click();
        QCOMPARE(column(*window, D::Choose), std::string("N|N|Y|"));
        window->filter()->clear();
        QCOMPARE(shown(*window), (QList<int>{0, 1, 2}));
        tick(*window, 0, D::Choose, true);
        window->btnOk()->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->chosen(),
                 (std::vector<DbcChosenMessage>{{0, DbcDirection::Transmit}, {2, DbcDirection::Transmit}}));
    }

    // A CAN FD message is listed with its reason and cannot be ticked; what
    // the reader worked around is told, with its lines, once the window stands.
    void refusesWhatCannotBeChosenAndTellsTheWarnings()
    {
        auto pump = openImport(QStringLiteral(TESSERA_DBC_DATA "/cantools_multiplexed_canfd_utf8.dbc"));
        const DbcDatabase& database = pump->database();
        std::size_t canFd = 0;
        while (canFd < database.messages.size() && database.messages[canFd].dlc <= 8) ++canFd;
        QVERIFY(canFd < database.messages.size());
        QVERIFY(pump->grid()->table().cell(canFd, at(D::Note)).starts_with("CAN FD"));
        tick(*pump, canFd, D::Choose, true);
        QCOMPARE(pump->grid()->table().cell(canFd, at(D::Choose)), std::string("N"));
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().contains("The message cannot be chosen: CAN FD"));
        pump->reject();

        auto broken = openImport(QStringLiteral(TESSERA_DBC_DATA "/malformed_between_good.dbc"));
        QCOMPARE(recording->prompt.warnings.size(), 1);
        QVERIFY(recording->prompt.warnings.front().startsWith(
            "Some lines of the CAN database were not taken as they stand:\nLine "));
        broken->reject();

        recording->prompt.errors.clear();
        auto missing = openImport(path("none.dbc"));
        QCOMPARE(recording->prompt.errors.size(), 1);
        QVERIFY(recording->prompt.errors.front().startsWith("The CAN database could not be read:"));
    }

    void theKeyboardAloneChoosesAndConfirms()
    {
        auto window = openImport(chiller());
        QApplication::setActiveWindow(window.get());
        window->filter()->setFocus();
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        QTest::keyClicks(window->filter(), "chiller");
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->grid()));
        // The first cell is row 1's Import box; the next one its Transmit box.
        press(Qt::Key_Space);
        press(Qt::Key_Down);
        press(Qt::Key_Space);
        press(Qt::Key_Right);
        press(Qt::Key_Space);
        QCOMPARE(column(*window, D::Choose), std::string("Y|Y|N|"));
        QCOMPARE(column(*window, D::Transmit), std::string("N|Y|N|"));
        press(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window->btnOk()));
        press(Qt::Key_Return);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->chosen(),
                 (std::vector<DbcChosenMessage>{{0, DbcDirection::Receive}, {1, DbcDirection::Transmit}}));
    }

    // From the receive window: the frames it receives go into its table,
    // those ticked Transmit into the transmit table, both one step of the
    // undo history and stored together by OK; a frame already there is not
    // added again.
    void importDbcFillsBothFrameTablesAsOneStep()
    {
        write("CAN_Send_Frames.xml", "<Transmit_Frames><row COBID=\"0x700\" Dim=\"1\" Byte1=\"0\"/></Transmit_Frames>");
        FramesWindow frames(StoredTable::CanReceive, *session_, *services_);
        frames.show();
        importThroughFramesWindow(frames, chiller(), chooseDataAndCommand);
        QCOMPARE(recording->fileDialogs.titles, QStringList{"Import CAN Database"});
        const TextTable& receive = frames.table()->table();
        QCOMPARE(receive.cell(0, at(R::CobId)), std::string("0x3E8"));
        QCOMPARE(receive.cell(0, at(R::TimeOut)), std::string("600"));
        QCOMPARE(receive.cell(0, at(R::Mnemonic)), std::string("ChillerData"));
        QVERIFY(frames.otherTable());
        QCOMPARE(frames.otherTable()->cell(0, at(T::CobId)), std::string("0x700"));
        QCOMPARE(frames.otherTable()->cell(1, at(T::CobId)), std::string("0x3E9"));
        QCOMPARE(recording->prompt.warnings,
                 QStringList{"1 of the chosen messages is sent by the converter: it was added to the transmit "
                             "frames, which OK stores together with this table."});
        // No byte shared: the stored transmit frame has position 0.
        QVERIFY(receive.cell(0, at(R::Byte1)) != "0");

        frames.table()->undoAction()->trigger();
        QCOMPARE(frames.table()->table().cell(0, at(R::CobId)), std::string());
        QVERIFY(!frames.otherTable());
        frames.table()->redoAction()->trigger();
        QCOMPARE(frames.otherTable()->cell(1, at(T::CobId)), std::string("0x3E9"));

        recording->prompt.warnings.clear();
        importThroughFramesWindow(frames, chiller(), chooseDataAndCommand);
        QCOMPARE(recording->prompt.warnings.size(), 1);
        QVERIFY(recording->prompt.warnings.front().startsWith("2 of the chosen messages were not added again"));

        frames.btnOk()->click();
        QVERIFY(!frames.isVisible());
        const ConfigurationFiles files = session_->context.editedFiles();
        QCOMPARE(loadStoredTable(files, StoredTable::CanReceive).table.cell(0, at(R::CobId)), std::string("0x3E8"));
        QCOMPARE(loadStoredTable(files, StoredTable::CanTransmit).table.cell(1, at(T::CobId)), std::string("0x3E9"));
        // Opened again, nothing of the other table is waiting.
        frames.show();
        QVERIFY(!frames.otherTable());
        QVERIFY(!frames.table()->hasUnsavedEdits());
    }

    void whatDoesNotFitIsToldAsAnError()
    {
        // 1434 bytes used: the six of ChillerData fit, the three of ChillerCommand do not.
        QByteArray rows;
        for (int n = 0; n < 179; ++n) {
            rows += "<row COBID=\"" + QByteArray::number(n) + "\" Dim=\"8\"";
            for (int b = 0; b < 8; ++b)
                rows += " Byte" + QByteArray::number(b + 1) + "=\"" + QByteArray::number(n * 8 + b) + "\"";
            rows += "/>";
        }
        write("CAN_Send_Frames.xml", "<Transmit_Frames>" + rows +
                                         "<row COBID=\"0x7FF\" Dim=\"2\" Byte1=\"1432\" "
                                         "Byte2=\"1433\"/></Transmit_Frames>");
        FramesWindow frames(StoredTable::CanReceive, *session_, *services_);
        frames.show();
        importThroughFramesWindow(frames, chiller(), [](ImportDbcWindow& window) {
            tick(window, 0, D::Choose, true);
            tick(window, 1, D::Choose, true);
            window.btnOk()->click();
        });
        QCOMPARE(frames.table()->table().cell(0, at(R::Byte1)), std::string("1434"));
        QCOMPARE(recording->prompt.errors,
                 QStringList{"1 of the chosen messages was not added: the frame table has no free row, or the "
                             "exchange memory no room for its data bytes:\nChillerCommand (0x3E9)"});
    }

    // Export DBC of a frame window takes its table as edited; the memory
    // map's the stored files.
    void exportDbcWritesTheConfigurationsFrames()
    {
        testing::writeDbcPlant(folder_->path().toStdString());
        FramesWindow frames(StoredTable::CanTransmit, *session_, *services_);
        frames.show();
        TextTableModel& model = frames.table()->tableModel();
        model.setData(model.index(0, model.modelColumn(at(T::Mnemonic))), "Air handler 2");
        recording->fileDialogs.nextSaveFile = path("plant");
        frames.btnExportDbc()->click();
        // Named after the configuration, in its folder; the extension added to a name without one.
        QCOMPARE(QDir::fromNativeSeparators(recording->fileDialogs.folders.back()), path("VK31840.dbc"));
        DbcReadResult read = loadDbcFile(filePath("plant.dbc"));
        QCOMPARE(read.database.messages.size(), std::size_t{3});
        QCOMPARE(read.database.messages[1].name, std::string("Air_handler_2"));
        QCOMPARE(recording->prompt.warnings.size(), 1);
        QVERIFY(recording->prompt.warnings.front().startsWith("1 frame was left out of the database"));
        QVERIFY(recording->prompt.informationButtons.size() == 1);

        MemoryMapWindow map(*session_, *services_);
        map.show();
        recording->fileDialogs.nextSaveFile = path("stored.dbc");
        map.btnExportDbc()->click();
        read = loadDbcFile(filePath("stored.dbc"));
        QCOMPARE(read.database.messages.size(), std::size_t{3});
        QCOMPARE(read.database.messages[1].name, std::string("Air_handler"));
    }
};

QTEST_MAIN(ImportDbcWindowTest)
#include "import_dbc_window_test.moc"
