// The Export and Import buttons of the table windows.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "core/bacnet/request_columns.h"
#include "core/can/frame_columns.h"
#include "core/exchange/xlsx_reader.h"
#include "core/platform/paths.h"
#include "recording_services.h"
#include "ui/bacnet/bacnet_access_window.h"
#include "ui/can/frames_window.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_exchange_buttons.h"
#include "ui/table_view/text_table_model.h"
#include "window_test_base.h"

using namespace tessera;

namespace {

using R = ReceiveColumn;

void type(EditingTable& table, std::size_t row, std::size_t column, const QString& text)
{
    TextTableModel& model = table.tableModel();
    model.setData(model.index(static_cast<int>(row), model.modelColumn(column)), text);
}

} // namespace

class TableExchangeButtonsTest : public WindowTestBase {
    Q_OBJECT

private:
    std::unique_ptr<FramesWindow> openReceive()
    {
        auto window = std::make_unique<FramesWindow>(StoredTable::CanReceive, *session_, *services_);
        window->show();
        return window;
    }

    // Presses Import with the file the dialog answers and the choice the user makes.
    void importFile(QPushButton* button, const QString& name, std::optional<int> choice = std::nullopt)
    {
        recording->fileDialogs.nextFile = path(name);
        if (choice) recording->prompt.choices.push_back(*choice);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void init()
    {
        startSession();
        session_->context.confName = "PLANT";
        session_->context.confDir = pathFromUtf8(folder_->path().toStdString());
        session_->context.languageDir = filePath("LANGUAGE");
        session_->context.canReceiveFile = filePath("CAN_Receive_Frames.xml");
        session_->context.parGenFile = filePath("ParGen.xml");
        session_->context.bacnetAccessFile = filePath("BACnet_Master_Access.xml");
    }

    void exportThenImportGivesTheSameTableAndUndoTakesTheImportBack()
    {
        auto window = openReceive();
        EditingTable& table = *window->table();
        QCOMPARE(window->exchange()->exportButton()->text(), QStringLiteral("&Export"));
        const QStringList odd = {"Pump; \"P1\"", "  K\u00fcche", "Line\nbreak"};
        for (int row = 0; row < odd.size(); ++row) {
            type(table, row, static_cast<std::size_t>(R::CobId), QString::number(0x181 + row));
            type(table, row, static_cast<std::size_t>(R::Mnemonic), odd[row]);
        }
        const TextTable typed = table.table();

        // A name without an extension takes the type chosen in the dialog.
        recording->fileDialogs.nextSaveFile = path("frames");
        recording->fileDialogs.nextFilter = "CSV files (*.csv *.txt)";
        QTest::mouseClick(window->exchange()->exportButton(), Qt::LeftButton);
        QCOMPARE(QDir::fromNativeSeparators(recording->fileDialogs.folders.last()),
                 path("PLANT_CAN_Receive_Frames.xlsx"));
        QVERIFY(read(path("frames.csv"))
                    .startsWith("\xEF\xBB\xBF"
                                "Enable;CobID;Type;"));
        // Said where, with the folder a click away.
        // The path in the system's separators, as its user reads paths.
        QCOMPARE(recording->prompt.informations,
                 QStringList{"The file was written: " + QDir::toNativeSeparators(path("frames.csv"))});
        QVERIFY(recording->prompt.questions.isEmpty());

        window = openReceive();
        importFile(window->exchange()->importButton(), "frames.csv");
        // An empty table takes the rows without asking.
        QVERIFY(recording->prompt.questions.isEmpty());
        QVERIFY(window->table()->table() == typed);
        QVERIFY(!QFile::exists(path("CAN_Receive_Frames.xml")));
        window->table()->undoAction()->trigger();
        QVERIFY(window->table()->table() == makeTable(kReceiveFrameColumns));
    }

    void importReplacesOrAppendsAsTheUserChooses()
    {
        write("new.csv", "CobID;Mnemonic\r\n0x300;new\r\n");
        auto window = openReceive();
        EditingTable& table = *window->table();
        type(table, 0, static_cast<std::size_t>(R::CobId), "0x100");
        type(table, 1, static_cast<std::size_t>(R::CobId), "0x101");
        QPushButton* button = window->exchange()->importButton();

        importFile(button, "new.csv", 2);
        QCOMPARE(recording->prompt.questions.last(),
                 QStringLiteral("1 row read from the file. Replace the rows of the table with it, or append it "
                                "after the last row in use?"));
        QCOMPARE(recording->prompt.choiceButtons.last(), QStringList({"&Replace", "&Append", "&Cancel"}));
        QCOMPARE(table.table().cell(2, R::CobId), std::string());

        importFile(button, "new.csv", 1);
        QCOMPARE(table.table().cell(1, R::CobId), std::string("0x101"));
        QCOMPARE(table.table().cell(2, R::CobId), std::string("0x300"));
        QCOMPARE(table.currentRow(), std::size_t{2});

        importFile(button, "new.csv", 0);
        QCOMPARE(table.table().cell(0, R::CobId), std::string("0x300"));
        QCOMPARE(table.table().cell(1, R::CobId), std::string());
        QCOMPARE(table.table().cell(2, R::CobId), std::string());
        QVERIFY(recording->prompt.errors.isEmpty());
    }

    void aFileThatCannotBeMatchedIsRefusedAndChangesNothing()
    {
        write("odd.csv", "CobID;Colour\n1;red\n");
        auto window = openReceive();
        importFile(window->exchange()->importButton(), "odd.csv");
        QCOMPARE(recording->prompt.errors,
                 QStringList({"The file cannot be imported: no column of this table has the title \"Colour\""}));
        QVERIFY(!window->table()->hasUnsavedEdits());

        importFile(window->exchange()->importButton(), "missing.csv");
        QCOMPARE(recording->prompt.errors.size(), 2);
        QVERIFY(recording->prompt.errors.last().startsWith(path("missing.csv") + ": "));
    }

    void titlesOfAShippedLanguageFileAreUnderstood()
    {
        QDir().mkpath(path("LANGUAGE"));
        write("LANGUAGE/Deutsch.lng", "STR1010 = Kennung\r\nSTR1022 = Beschreibung\r\n");
        write("de.csv", "Kennung;Beschreibung\n0x181;K\xfc"
                        "che\n");
        auto window = openReceive();
        importFile(window->exchange()->importButton(), "de.csv");
        QCOMPARE(window->table()->table().cell(0, R::Mnemonic), std::string("K\xc3\xbc"
                                                                            "che"));
    }

    void theBacnetWindowExchangesTheTableOfItsActiveTab()
    {
        write("ParGen.xml", "<Par_Gen><BACnet_Master_Type>1</BACnet_Master_Type></Par_Gen>");
        write("write.csv", "Slave ID;Object Type;Mnemonic\n7;Analog Value;Valve\n");
        BacnetAccessWindow window(*session_, *services_);
        window.show();
        window.pageControl()->setCurrentIndex(1);
        importFile(window.exchange()->importButton(), "write.csv");
        EditingTable& writes = *window.table(StoredTable::BacnetWrite);
        QCOMPARE(writes.table().cell(0, WriteColumn::Address), std::string("7"));
        QCOMPARE(writes.table().cell(0, WriteColumn::OnTimer), std::string("N"));
        QVERIFY(window.table(StoredTable::BacnetRead)->table() == makeTable(kReadRequestColumns));

        recording->fileDialogs.nextSaveFile = path("write-back.csv");
        QTest::mouseClick(window.exchange()->exportButton(), Qt::LeftButton);
        QVERIFY(read(path("write-back.csv"))
                    .startsWith("\xEF\xBB\xBF"
                                "Enable;Slave ID;Object Type;Data Type;"));
        QCOMPARE(QDir::fromNativeSeparators(recording->fileDialogs.folders.last()), path("PLANT_BACnet_Write.xlsx"));

        // In a workbook, the sheet is named after the table and the address column after the BACnet type.
        recording->fileDialogs.nextSaveFile = path("write-back.xlsx");
        QTest::mouseClick(window.exchange()->exportButton(), Qt::LeftButton);
        const QByteArray bytes = read(path("write-back.xlsx"));
        const WorkbookContents book =
            readWorkbook(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        QCOMPARE(book.sheets.size(), std::size_t{1});
        QCOMPARE(book.sheets[0].name, std::string("BACnet Write"));
        QCOMPARE(book.sheets[0].rows[0][1], std::string("Slave ID"));
        QCOMPARE(book.sheets[0].rows[1][1], std::string("7"));
    }

    void aWorkbookGoesOutAndComesBackAsTheTableWasAndADateIsRefused()
    {
        auto window = openReceive();
        EditingTable& table = *window->table();
        const QStringList odd = {"0100", "=1+1", "3/4", "1E3"};
        for (int row = 0; row < odd.size(); ++row) {
            type(table, row, static_cast<std::size_t>(R::CobId), odd[row]);
            type(table, row, static_cast<std::size_t>(R::Mnemonic), odd[odd.size() - 1 - row]);
        }
        const TextTable typed = table.table();
        // The dialog offers the workbook first; a name without extension becomes one.
        recording->fileDialogs.nextSaveFile = path("frames");
        QTest::mouseClick(window->exchange()->exportButton(), Qt::LeftButton);
        QVERIFY(recording->fileDialogs.filters.last().startsWith("Excel workbooks (*.xlsx);;CSV files"));
        QVERIFY(read(path("frames.xlsx")).startsWith("PK\x03\x04"));
        QVERIFY(recording->prompt.errors.isEmpty());

        window = openReceive();
        importFile(window->exchange()->importButton(), "frames.xlsx");
        QVERIFY(window->table()->table() == typed);
        QVERIFY(recording->prompt.errors.isEmpty());

        // A workbook is known by its bytes, whatever its name says.
        QVERIFY(QFile::copy(
            QString::fromStdString(utf8FromPath(std::filesystem::path(TESSERA_TEST_DATA) / "libreoffice_date.xlsx")),
            path("date.csv")));
        window = openReceive();
        importFile(window->exchange()->importButton(), "date.csv");
        QCOMPARE(
            recording->prompt.errors,
            QStringList({"The book cannot be imported: sheet \"date\", row 2, column C holds a date or a time, "
                         "which no column of the table takes. Format the cell as text and type the value again."}));
        QVERIFY(!window->table()->hasUnsavedEdits());
    }

    void aBookThatOnceEndedTheProgramIsRefusedAndTheUnsavedEditsStay()
    {
        // A cell at row 10^18 ended the program, edits and all; an 8 MB text
        // named by 500 cells took 16 GB.
        auto window = openReceive();
        type(*window->table(), 0, static_cast<std::size_t>(R::CobId), "0x181");
        const TextTable typed = window->table()->table();
        for (const char* name : {"far_row_10e18.xlsx", "shared_string_500_cells.xlsx"}) {
            QVERIFY(QFile::copy(QString::fromStdString(utf8FromPath(std::filesystem::path(TESSERA_TEST_BOOKS) / name)),
                                path(name)));
            importFile(window->exchange()->importButton(), name);
        }
        QCOMPARE(recording->prompt.errors,
                 QStringList({"\"Receive Frames\" holds more rows than the table's 512; nothing was imported from the "
                              "book.",
                              "The book cannot be imported: sheet \"Receive Frames\", row 2, column B holds more than "
                              "the 32,767 characters a cell of a workbook can hold."}));
        QVERIFY(window->table()->table() == typed);
        QVERIFY(window->table()->hasUnsavedEdits());
    }
};

QTEST_MAIN(TableExchangeButtonsTest)
#include "table_exchange_buttons_test.moc"
