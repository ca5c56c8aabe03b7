#include "ui/bacnet/bacnet_access_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "core/bacnet/read_hint.h"
#include "core/bacnet/request_check.h"
#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_file.h"
#include "core/base/file_names.h"
#include "core/base/text.h"
#include "core/configuration/configuration_import.h"
#include "core/configuration/stored_tables.h"
#include "core/ede/ede_import.h"
#include "core/language/io_error_text.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/settings/bacnet_type.h"
#include "ui/bacnet/find_devices_dialog.h"
#include "ui/bacnet/import_ede_window.h"
#include "ui/bacnet/plant_check_dialog.h"
#include "ui/memory/overlap_warning.h"
#include "ui/table_view/beside_column.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_aids.h"
#include "ui/table_view/table_exchange_buttons.h"
#include "ui/table_view/table_window_fit.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/accelerators.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/saving_lock.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 260;
constexpr int kDesignWidth = 1000;
constexpr int kDesignHeight = 337;
constexpr int kReadTab = 0;
constexpr int kWriteTab = 1;
constexpr auto kAddressColumn = static_cast<std::size_t>(ReadColumn::Address);
static_assert(kAddressColumn == static_cast<std::size_t>(WriteColumn::Address));

// A tab's page: the table, and beside it the column of results that shows while there are any.
QWidget* tablePage(EditingTable* table, BesideColumn* results, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(table, 1);
    row->addWidget(results);
    page->setFocusProxy(table);
    return page;
}

} // namespace

BacnetAccessWindow::BacnetAccessWindow(Session& session, Services& services, QWidget* parent)
    : EditorDialog(services.prompt, parent), session_(session), services_(services)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));
    pageControl_ = new QTabWidget(this);
    readTable_ = new EditingTable(kReadRequestColumns, session_, services_.prompt, pageControl_);
    writeTable_ = new EditingTable(kWriteRequestColumns, session_, services_.prompt, pageControl_);
    readResults_ = new BesideColumn(*readTable_);
    writeResults_ = new BesideColumn(*writeTable_);
    pageControl_->addTab(tablePage(readTable_, readResults_, pageControl_), QString());
    pageControl_->addTab(tablePage(writeTable_, writeResults_, pageControl_), QString());
    // One history for both tabs, so an import that fills both is one step;
    // undo and redo show the tab whose cells they changed.
    writeTable_->shareHistoryWith(*readTable_);
    readTable_->setStoredTable(StoredTable::BacnetRead);
    writeTable_->setStoredTable(StoredTable::BacnetWrite);
    // Each row checked as OK checks it, by the BACnet type of the last opening.
    for (const StoredTable which : {StoredTable::BacnetRead, StoredTable::BacnetWrite}) {
        table(which)->setLiveCheck([this, which](const TextTable& rows, std::size_t row) {
            return checkRequestRow(which, bacnetType_, rows, row);
        });
    }
    aids_ = new TableAids(this, session_.strings, {readTable_, writeTable_}, pageControl_);
    addTabKeys(pageControl_);
    // Read with the keyboard: the current row's result in the status line.
    aids_->setRowNote([this](const EditingTable& shown, std::size_t row) {
        std::optional<RowNote> note = (&shown == readTable_ ? readResults_ : writeResults_)->note(row);
        if (note) note->text = text(Text::VerifyColumnTitle) + QStringLiteral(": ") + note->text;
        return note;
    });
    for (BesideColumn* results : {readResults_, writeResults_}) {
        connect(results, &BesideColumn::notesChanged, aids_, &TableAids::refreshRowNote);
    }
    for (EditingTable* table : {readTable_, writeTable_}) {
        connect(&table->tableModel(), &QAbstractItemModel::dataChanged, this,
                [this, table](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    lastChanged_ = table;
                    // The live check's marks change no cell.
                    if (!roles.contains(kProblemRole)) changedSinceCheck_ = true;
                });
        connect(&table->tableModel(), &QAbstractItemModel::modelReset, this, [this] { changedSinceCheck_ = true; });
        connect(table, &EditingTable::historyStepped, this, [this] {
            if (lastChanged_) showTableTab(pageControl_, lastChanged_);
        });
    }
    // The size of the value a read request asks for over its NByte cell, and
    // where a request's value lies over its Position and Start Bit.
    for (const StoredTable which : {StoredTable::BacnetRead, StoredTable::BacnetWrite}) {
        table(which)->tableModel().setCellHint(
            [this, which](const TextTable& rows, std::size_t row, std::size_t column) {
                const std::optional<Message> hint = requestCellHint(which, rows, row, column);
                return hint ? uiText(formatMessage(*hint, session_.strings)) : QString();
            });
    }

    btnOk_ = new QPushButton(this);
    btnCancel_ = new QPushButton(this);
    btnDelRow_ = new QPushButton(this);
    btnInsRow_ = new QPushButton(this);
    btnImportCsv_ = new QPushButton(this);
    btnFindDevices_ = new QPushButton(this);
    btnCheckNetwork_ = new QPushButton(this);
    exchange_ = new TableExchangeButtons(
        [this] {
            const bool write = activeTable() == writeTable_;
            const ExchangeTable definition =
                exchangeTable(write ? StoredTable::BacnetWrite : StoredTable::BacnetRead, bacnetType_);
            return TableExchangeButtons::Target{activeTable(), definition, write ? "BACnet_Write" : "BACnet_Read"};
        },
        session_, services_, this);
    const QList<QWidget*> buttons = {btnOk_,
                                     btnCancel_,
                                     btnDelRow_,
                                     btnInsRow_,
                                     btnImportCsv_,
                                     btnFindDevices_,
                                     btnCheckNetwork_,
                                     exchange_->exportButton(),
                                     exchange_->importButton()};
    for (QWidget* button : buttons) {
        // Enter belongs to the tables (the next cell), never to OK behind the user's back.
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    }
    layOutDialog(this, titleBand_, {aids_->findBar(), pageControl_, aids_->problemsPanel(), aids_->statusLine()},
                 pageControl_, buttons);

    connect(btnOk_, &QPushButton::clicked, this, &BacnetAccessWindow::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &BacnetAccessWindow::reject);
    connect(btnDelRow_, &QPushButton::clicked, this, &BacnetAccessWindow::btnDelRowClick);
    connect(btnInsRow_, &QPushButton::clicked, this, &BacnetAccessWindow::btnInsRowClick);
    connect(btnImportCsv_, &QPushButton::clicked, this, &BacnetAccessWindow::btnImportCsvClick);
    connect(btnFindDevices_, &QPushButton::clicked, this, &BacnetAccessWindow::btnFindDevicesClick);
    connect(btnCheckNetwork_, &QPushButton::clicked, this, &BacnetAccessWindow::btnCheckNetworkClick);
    importEde_ = new ImportEdeWindow(session_, services_, this);
    findDevices_ = new FindDevicesDialog(session_, services_, this);
    plantCheck_ = new PlantCheckDialog(session_, services_, this);
    connect(plantCheck_, &PlantCheckDialog::rowChosen, this, &BacnetAccessWindow::selectRowInUse);
    connect(plantCheck_, &PlantCheckDialog::checkFinished, this, &BacnetAccessWindow::showNetworkResults);
    connect(plantCheck_, &PlantCheckDialog::resultsHidden, this, [this] {
        readResults_->clear();
        writeResults_->clear();
    });

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Each showing fits the window to its screen and tables (TableWindowFit).
    resize(kDesignWidth, kDesignHeight);
    enableKeyboardUse(this);
    setLang();
}

void BacnetAccessWindow::setLang()
{
    setWindowTitle(text(Text::BacnetAccessCaption));
    titleBand_->setDescription(text(Text::BacnetAccessDescription));
    btnOk_->setText(text(Text::BacnetOk));
    btnCancel_->setText(text(Text::BacnetCancel));
    btnDelRow_->setText(text(Text::BacnetDeleteRow));
    btnInsRow_->setText(text(Text::BacnetInsertRow));
    btnImportCsv_->setText(text(Text::ImportEde));
    btnFindDevices_->setText(text(Text::FindDevices));
    btnCheckNetwork_->setText(text(Text::VerifyButton));
    btnCheckNetwork_->setToolTip(plainToolTip(text(Text::VerifyDescription)));
    exchange_->setLang();
    pageControl_->setTabText(kReadTab, text(Text::BacnetReadTab));
    pageControl_->setTabText(kWriteTab, text(Text::BacnetWriteTab));
    readResults_->setTitle(text(Text::VerifyColumnTitle));
    writeResults_->setTitle(text(Text::VerifyColumnTitle));
    readTable_->setLang();
    writeTable_->setLang();
    aids_->setLang();
    showAddressColumns();
    importEde_->setLang();
    findDevices_->setLang();
    plantCheck_->setLang();
}

void BacnetAccessWindow::showAddressColumns()
{
    const bool shown = bacnetType_ == 0 || bacnetType_ == 1;
    const bool slaveId = bacnetType_ == 1;
    const std::pair<EditingTable*, std::pair<Text, Text>> tables[] = {
        {readTable_, {Text::ReadIpAddressTitle, Text::ReadSlaveIdTitle}},
        {writeTable_, {Text::WriteIpAddressTitle, Text::WriteSlaveIdTitle}},
    };
    for (const auto& [table, titles] : tables) {
        table->tableModel().setColumnTitle(kAddressColumn, text(slaveId ? titles.second : titles.first));
        table->setColumnShown(kAddressColumn, shown);
    }
}

void BacnetAccessWindow::showEvent(QShowEvent* event)
{
    formShow();
    EditorDialog::showEvent(event);
    fit_.atOpening(this, {readTable_, writeTable_});
}

void BacnetAccessWindow::formShow()
{
    pageControl_->setCurrentIndex(kReadTab);
    const std::optional<int> type = readBacnetType(session_.context.parGenFile);
    bacnetType_ = type.value_or(0);
    if (!type) openingErrors().error(text(Text::SelectBacnetType));
    showAddressColumns();

    RequestTablesLoad load = loadRequestTables(file());
    readTable_->load(std::move(load.read));
    writeTable_->load(std::move(load.write));
    fileUnreadable_ = load.error.has_value();
    readTable_->setFocus(Qt::OtherFocusReason);
    // The window still opens, with empty tables; the file stays as it is until OK.
    if (load.error) openingErrors().error(uiText(formatIoError(*load.error, session_.strings)));
    const std::pair<StoredTable, std::size_t> beyond[] = {{StoredTable::BacnetRead, load.readRows.beyond},
                                                          {StoredTable::BacnetWrite, load.writeRows.beyond}};
    for (const auto& [which, rows] : beyond) {
        if (rows > 0) {
            openingErrors().error(
                uiText(formatMessage(rowsNotLoadedMessage(storedTable(which), rows), session_.strings)));
        }
    }
}

void BacnetAccessWindow::btnOkClick()
{
    const TextTable& read = readTable_->table();
    const TextTable& write = writeTable_->table();
    if (const auto failure = checkRequestTables(bacnetType_, read, write)) {
        EditingTable* failing = table(failure->table);
        showTableTab(pageControl_, failing);
        failing->selectCell(static_cast<std::size_t>(failure->failure.row - 1), failure->failure.column);
        services_.prompt.error(this, uiText(formatCheckFailure(failure->failure, session_.strings)));
        // The correction is typed straight into the cell, not into OK.
        failing->setFocus(Qt::OtherFocusReason);
        return;
    }
    std::error_code error;
    if (const std::filesystem::path stored = findNameInAnyCase(file()).path;
        fileUnreadable_ && std::filesystem::exists(stored, error)) {
        const QString question = text(Text::BacnetOverwriteQuestion) + '\n' + uiText(utf8FromPath(stored));
        if (!services_.prompt.ask(this, question)) return;
    }
    std::optional<ConfigurationLock> lock =
        lockForSaving(this, session_.strings, services_.prompt, file().parent_path());
    if (!lock) return;
    // The lock goes once the file is stored, before the overlap warning waits for the user.
    const auto store = [&] {
        IoResult saved = saveRequestTables(file(), bacnetType_, read, write);
        lock.reset();
        return saved;
    };
    const std::size_t key = requestKeyColumn(bacnetType_);
    const bool closedUp = hasGapsBetweenRowsInUse(read, key) || hasGapsBetweenRowsInUse(write, key);
    if (IoResult saved = saveWarningOfNewOverlaps(this, session_, services_.prompt, store, closedUp); !saved) {
        services_.prompt.error(this, uiText(formatIoError(saved.error(), session_.strings)));
        return;
    }
    fileUnreadable_ = false;
    accept();
}

EditingTable* BacnetAccessWindow::activeTable() const
{
    return pageControl_->currentIndex() == kWriteTab ? writeTable_ : readTable_;
}

void BacnetAccessWindow::btnDelRowClick()
{
    EditingTable* active = activeTable();
    const QString question = text(Text::BacnetDeleteQuestion) + QString::number(active->currentRow() + 1);
    if (services_.prompt.ask(this, question)) active->deleteCurrentRow();
    active->setFocus();
}

void BacnetAccessWindow::btnInsRowClick()
{
    EditingTable* active = activeTable();
    active->insertCurrentRow();
    active->setFocus();
}

void BacnetAccessWindow::btnImportCsvClick()
{
    importEde_->setBacnetType(bacnetType_);
    const QString chosen =
        services_.fileDialogs.openFile(this, text(Text::EdeCaption), uiText(utf8FromPath(session_.context.edeFilePath)),
                                       QStringLiteral("BACnet EDE File (*.csv)"));
    if (chosen.isEmpty()) return;
    const std::filesystem::path file = pathFromUtf8(chosen.toStdString());
    std::error_code error;
    // A name typed into the dialog that names no file is passed over in silence.
    if (std::filesystem::exists(file, error)) {
        importEde_->setEdeFile(file);
        // The devices of the file that answered the last search start with the address they answered from.
        importEde_->setFoundDevices(findDevices_->devices());
        if (importEde_->exec() == QDialog::Accepted) addImportedRequests();
    }
    session_.context.edeFilePath = file.parent_path();
}

void BacnetAccessWindow::btnFindDevicesClick()
{
    if (bacnetType_ != 0) {
        services_.prompt.error(this, text(Text::FindNeedsIp));
        return;
    }
    if (findDevices_->exec() != QDialog::Accepted) return;
    importEde_->setBacnetType(bacnetType_);
    importEde_->setDevice(findDevices_->contents(), findDevices_->deviceEndpoint());
    if (importEde_->exec() == QDialog::Accepted) addImportedRequests();
}

void BacnetAccessWindow::btnCheckNetworkClick()
{
    plantCheck_->setTables(bacnetType_, &readTable_->table(), &writeTable_->table());
    // The rows beside keep what still holds; the dialog's list would choose rows by their old places.
    if (changedSinceCheck_) plantCheck_->forgetResults();
    plantCheck_->exec();
}

void BacnetAccessWindow::selectRowInUse(StoredTable which, std::uint32_t row)
{
    EditingTable* chosen = table(which);
    const TextTable& rows = chosen->table();
    const std::size_t key = requestKeyColumn(bacnetType_);
    std::uint32_t inUse = 0;
    for (std::size_t r = 0; r < rows.rowCount(); ++r) {
        if (trimView(rows.cell(r, key)).empty()) continue;
        if (++inUse == row) {
            showTableTab(pageControl_, chosen);
            chosen->selectCell(r, kAddressColumn);
            chosen->setFocus();
            return;
        }
    }
}

void BacnetAccessWindow::showNetworkResults()
{
    changedSinceCheck_ = false;
    const std::size_t key = requestKeyColumn(bacnetType_);
    for (const StoredTable which : {StoredTable::BacnetRead, StoredTable::BacnetWrite}) {
        const TextTable& rows = table(which)->table();
        // The check counts the rows in use, gaps closed, as OK stores them.
        const std::vector<std::size_t> used = usedRows(rows, key);
        std::vector<std::optional<RowNote>> notes(rows.rowCount());
        for (const PlantRowResult& result : plantCheck_->rowResults()) {
            if (result.table != which || result.row == 0 || result.row > used.size()) continue;
            notes[used[result.row - 1]] = RowNote{result.text, result.problem};
        }
        networkResults(which)->setNotes(std::move(notes));
    }
}

void BacnetAccessWindow::addImportedRequests()
{
    // Into the free bytes of the whole configuration: both tables as they
    // stand here, the other tables as stored.
    PerStoredTable<const TextTable*> inHand;
    inHand[StoredTable::BacnetRead] = &readTable_->table();
    inHand[StoredTable::BacnetWrite] = &writeTable_->table();
    const ImportTables tables(session_.context.editedFiles(), inHand);
    const ImportedRowsAdded added =
        addImportedRows(tables.tables(), bacnetType_, edeImportRows(importEde_->objects(), importEde_->addresses()));
    importEde_->releaseObjects();
    const std::vector<CellChange>& reads = added.changes[StoredTable::BacnetRead];
    const std::vector<CellChange>& writes = added.changes[StoredTable::BacnetWrite];
    // One step of the undo history for both tabs, and none when nothing was
    // added: an empty step would count as an edit that Cancel asks about.
    if (!reads.empty() || !writes.empty()) {
        QUndoStack& history = readTable_->tableModel().undoStack();
        history.beginMacro(withoutAccelerator(text(Text::ImportEde)));
        readTable_->tableModel().editCells(reads, withoutAccelerator(text(Text::ImportEde)));
        writeTable_->tableModel().editCells(writes, withoutAccelerator(text(Text::ImportEde)));
        history.endMacro();
    }
    // What was added and where its values went; what was not, as an error.
    const std::optional<Message> addedMessage = edeAddedMessage(added);
    QString said = addedMessage ? uiText(formatMessage(*addedMessage, session_.strings)) : QString();
    if (const std::optional<Message> notAdded = objectsNotAddedMessage(added)) {
        const QString refused = uiText(formatMessage(*notAdded, session_.strings));
        services_.prompt.error(this, said.isEmpty() ? refused : refused + '\n' + said);
    } else if (!said.isEmpty()) {
        services_.prompt.information(this, said);
    }
}

bool BacnetAccessWindow::hasUnsavedEdits() const
{
    return readTable_->hasUnsavedEdits() || writeTable_->hasUnsavedEdits();
}

QString BacnetAccessWindow::discardQuestion() const
{
    return text(Text::BacnetDiscardQuestion);
}

QString BacnetAccessWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

} // namespace tessera
