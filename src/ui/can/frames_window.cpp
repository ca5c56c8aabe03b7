#include "ui/can/frames_window.h"

#include <QPushButton>
#include <QUndoCommand>

#include "core/base/file_names.h"
#include "core/can/frame_columns.h"
#include "core/can/frame_check.h"
#include "core/can/frame_file.h"
#include "core/configuration/configuration_import.h"
#include "core/configuration/stored_tables.h"
#include "core/dbc/dbc_import.h"
#include "core/language/plural_forms.h"
#include "core/settings/bacnet_type.h"
#include "core/language/io_error_text.h"
#include "core/platform/paths.h"
#include "ui/can/import_dbc_window.h"
#include "ui/memory/export_dbc.h"
#include "ui/memory/overlap_warning.h"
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

constexpr int kDesignHeight = 337;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 260;

// The other frame table as an import left it, as one step of the undo history.
class OtherTableEdit : public QUndoCommand {
public:
    OtherTableEdit(std::optional<TextTable>& table, std::optional<TextTable> after)
        : table_(table), before_(table), after_(std::move(after))
    {
    }
    void undo() override { table_ = before_; }
    void redo() override { table_ = after_; }

private:
    std::optional<TextTable>& table_;
    std::optional<TextTable> before_;
    std::optional<TextTable> after_;
};

} // namespace

QSize FramesWindow::designSize(StoredTable kind)
{
    return {kind == StoredTable::CanReceive ? 1010 : 1100, kDesignHeight};
}

FramesWindow::FramesWindow(StoredTable kind, Session& session, Services& services, QWidget* parent)
    : EditorDialog(services.prompt, parent), kind_(kind), session_(session), services_(services)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));
    table_ = new EditingTable(definition().table().columns, session_, services_.prompt, this);
    table_->setStoredTable(definition().kind);
    table_->setLiveCheck([kind](const TextTable& frames, std::size_t row) { return checkFrameRow(kind, frames, row); });
    aids_ = new TableAids(this, session_.strings, {table_}, nullptr);
    btnOk_ = new QPushButton(this);
    btnCancel_ = new QPushButton(this);
    btnDelRow_ = new QPushButton(this);
    btnInsRow_ = new QPushButton(this);
    btnCopyRow_ = new QPushButton(this);
    btnPasteRow_ = new QPushButton(this);
    exchange_ = new TableExchangeButtons(
        [this] {
            return TableExchangeButtons::Target{table_, exchangeTable(definition().kind, 0),
                                                kind_ == StoredTable::CanReceive ? "CAN_Receive_Frames"
                                                                                 : "CAN_Send_Frames"};
        },
        session_, services_, this);
    btnImportDbc_ = new QPushButton(this);
    btnExportDbc_ = new QPushButton(this);
    importDbc_ = new ImportDbcWindow(session_, services_, this);
    const QList<QWidget*> buttons = {btnOk_,
                                     btnCancel_,
                                     btnDelRow_,
                                     btnInsRow_,
                                     btnCopyRow_,
                                     btnPasteRow_,
                                     exchange_->exportButton(),
                                     exchange_->importButton(),
                                     btnImportDbc_,
                                     btnExportDbc_};
    for (QWidget* button : buttons) {
        // Enter belongs to the table (the next cell), never to OK behind the user's back.
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    }
    // Ten buttons are wider than a netbook's screen in some languages: they go on in a second line.
    layOutDialog(this, titleBand_, {aids_->findBar(), table_, aids_->problemsPanel(), aids_->statusLine()}, table_,
                 buttons, ButtonRows::AsTheWidthAllows);

    connect(btnOk_, &QPushButton::clicked, this, &FramesWindow::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &FramesWindow::reject);
    connect(btnDelRow_, &QPushButton::clicked, this, &FramesWindow::btnDelRowClick);
    connect(btnInsRow_, &QPushButton::clicked, this, &FramesWindow::btnInsRowClick);
    connect(btnCopyRow_, &QPushButton::clicked, this, &FramesWindow::btnCopyRowClick);
    connect(btnPasteRow_, &QPushButton::clicked, this, &FramesWindow::btnPasteRowClick);
    connect(btnImportDbc_, &QPushButton::clicked, this, &FramesWindow::btnImportDbcClick);
    connect(btnExportDbc_, &QPushButton::clicked, this, &FramesWindow::btnExportDbcClick);

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(designSize(kind));
    enableKeyboardUse(this);
    setLang();
}

void FramesWindow::setLang()
{
    const FrameTableTexts& texts = definition().texts;
    setWindowTitle(text(texts.caption));
    titleBand_->setDescription(text(texts.description));
    const std::pair<QPushButton*, std::pair<Text, Text>> buttons[] = {
        {btnOk_, {texts.ok, texts.okHint}},
        {btnCancel_, {texts.cancel, texts.cancelHint}},
        {btnDelRow_, {texts.deleteRow, texts.deleteRowHint}},
        {btnInsRow_, {texts.insertRow, texts.insertRowHint}},
        {btnCopyRow_, {texts.copyRow, texts.copyRowHint}},
        {btnPasteRow_, {texts.pasteRow, texts.pasteRowHint}},
    };
    for (const auto& [button, entries] : buttons) {
        button->setText(text(entries.first));
        button->setToolTip(plainToolTip(text(entries.second)));
    }
    btnImportDbc_->setText(text(Text::ImportDbc));
    btnImportDbc_->setToolTip(plainToolTip(text(Text::ImportDbcHint)));
    btnExportDbc_->setText(text(Text::ExportDbc));
    btnExportDbc_->setToolTip(plainToolTip(text(Text::ExportDbcHint)));
    exchange_->setLang();
    importDbc_->setLang();
    table_->setLang();
    aids_->setLang();
}

void FramesWindow::showEvent(QShowEvent* event)
{
    formShow();
    EditorDialog::showEvent(event);
    fit_.atOpening(this, {table_});
}

void FramesWindow::formShow()
{
    FrameTableLoad load = loadFrameTable(file(), kind_);
    table_->load(std::move(load.table));
    otherTable_.reset();
    doCopy_ = false;
    fileUnreadable_ = load.error.has_value();
    table_->setFocus(Qt::OtherFocusReason);
    // The window still opens, with an empty table; the file stays as it is until OK.
    if (load.error) openingErrors().error(uiText(formatIoError(*load.error, session_.strings)));
    if (load.rows.beyond > 0) {
        openingErrors().error(
            uiText(formatMessage(rowsNotLoadedMessage(definition().table(), load.rows.beyond), session_.strings)));
    }
    if (!handedOver_.empty()) addHandedOverRows();
}

void FramesWindow::addAtShowing(std::vector<ImportedRow> rows, QString step)
{
    handedOver_ = std::move(rows);
    handedOverStep_ = std::move(step);
}

void FramesWindow::addHandedOverRows()
{
    const std::vector<ImportedRow> rows = std::move(handedOver_);
    handedOver_.clear();
    const ConfigurationFiles files = session_.context.editedFiles();
    PerStoredTable<const TextTable*> inHand;
    inHand[kind_] = &table_->table();
    const ImportTables tables(files, inHand);
    const ImportedRowsAdded added = addImportedRows(tables.tables(), readBacnetType(files.parGen).value_or(0), rows);
    const std::vector<CellChange>& own = added.changes[kind_];
    if (!own.empty()) {
        table_->tableModel().editCells(own, handedOverStep_);
        table_->selectCell(own.front().row, columnIndex(ReceiveColumn::CobId));
    }
    if (added.sourcesNotAdded > 0)
        openingErrors().error(uiText(countText(session_.strings, added.sourcesNotAdded, Text::ListenFramesNotAdded)));
}

void FramesWindow::btnOkClick()
{
    const TextTable& frames = table_->table();
    if (const auto failure = checkFrameTable(kind_, frames)) {
        table_->selectCell(static_cast<std::size_t>(failure->row - 1), failure->column);
        services_.prompt.error(this, uiText(formatCheckFailure(*failure, session_.strings)));
        // The correction is typed straight into the cell, not into OK.
        table_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The frames an import added to the other table go in only as they pass its check.
    if (otherTable_) {
        if (const auto failure = checkFrameTable(otherKind(), *otherTable_)) {
            services_.prompt.error(this, text(Text::DbcOtherTableRefused) + '\n' +
                                             uiText(formatCheckFailure(*failure, session_.strings)));
            return;
        }
    }
    std::error_code error;
    if (const std::filesystem::path stored = findNameInAnyCase(file()).path;
        fileUnreadable_ && std::filesystem::exists(stored, error)) {
        const QString question = text(definition().texts.overwriteQuestion) + '\n' + uiText(utf8FromPath(stored));
        if (!services_.prompt.ask(this, question)) return;
    }
    std::optional<ConfigurationLock> lock =
        lockForSaving(this, session_.strings, services_.prompt, file().parent_path());
    if (!lock) return;
    // The lock goes once the file is stored, before the overlap warning waits for the user.
    const auto store = [&] {
        IoResult saved = this->store(frames);
        lock.reset();
        return saved;
    };
    const bool closedUp = hasGapsBetweenRowsInUse(frames, definition().table().frameKeyColumn);
    if (IoResult saved = saveWarningOfNewOverlaps(this, session_, services_.prompt, store, closedUp); !saved) {
        services_.prompt.error(this, uiText(formatIoError(saved.error(), session_.strings)));
        return;
    }
    fileUnreadable_ = false;
    otherTable_.reset();
    accept();
}

IoResult FramesWindow::store(const TextTable& frames)
{
    if (!otherTable_) return saveFrameTable(file(), kind_, frames);
    PerStoredTable<TextTable> tables;
    PerStoredTable<bool> changed;
    tables[kind_] = frames;
    tables[otherKind()] = *otherTable_;
    changed[kind_] = changed[otherKind()] = true;
    // Both files or neither: written together, as one step.
    return writeStoredFiles(storedFilesToWrite(session_.context.editedFiles(), tables, changed, 0));
}

StoredTable FramesWindow::otherKind() const
{
    return kind_ == StoredTable::CanReceive ? StoredTable::CanTransmit : StoredTable::CanReceive;
}

PerStoredTable<const TextTable*> FramesWindow::tablesInHand() const
{
    PerStoredTable<const TextTable*> inHand;
    inHand[kind_] = &table_->table();
    if (otherTable_) inHand[otherKind()] = &*otherTable_;
    return inHand;
}

void FramesWindow::btnImportDbcClick()
{
    const QString chosen =
        services_.fileDialogs.openFile(this, text(Text::DbcCaption), uiText(utf8FromPath(session_.context.confDir)),
                                       text(Text::DbcFiles) + " (*.dbc *.DBC)");
    table_->setFocus();
    if (chosen.isEmpty()) return;
    importDbc_->setDbcFile(pathFromUtf8(chosen.toStdString()), kind_);
    if (importDbc_->exec() == QDialog::Accepted) addImportedFrames();
    table_->setFocus();
}

void FramesWindow::addImportedFrames()
{
    const DbcDatabase& database = importDbc_->database();
    std::vector<DbcChosenMessage> chosen = importDbc_->chosen();
    const StoredTable other = otherKind();
    const ConfigurationFiles files = session_.context.editedFiles();
    // Frames for the other table go into it as stored, unless its file cannot be read whole.
    std::optional<TextTable> otherTable = otherTable_;
    const bool forOther = std::any_of(chosen.begin(), chosen.end(),
                                      [&](const DbcChosenMessage& c) { return dbcTable(c.direction) == other; });
    if (forOther && !otherTable) {
        StoredTableLoad load = loadStoredTable(files, other);
        if (load.error || load.rowsBeyond > 0) {
            QString why = text(Text::DbcOtherTableUnreadable);
            if (load.error) why += '\n' + uiText(formatIoError(*load.error, session_.strings));
            services_.prompt.error(this, why);
            std::erase_if(chosen, [&](const DbcChosenMessage& c) { return dbcTable(c.direction) == other; });
        } else {
            otherTable = std::move(load.table);
        }
    }
    PerStoredTable<const TextTable*> inHand;
    inHand[kind_] = &table_->table();
    if (otherTable) inHand[other] = &*otherTable;
    // After every byte the configuration uses: the frame tables as they stand here, the requests as stored.
    const ImportTables tables(files, inHand);
    const DbcImportRows rows = dbcImportRows(database, chosen, tables.tables());
    const ImportedRowsAdded added =
        addImportedRows(tables.tables(), readBacnetType(files.parGen).value_or(0), rows.rows);

    const std::vector<CellChange>& own = added.changes[kind_];
    const std::vector<CellChange>& others = added.changes[other];
    // One step of the undo history for both tables, and none when nothing was added.
    if (!own.empty() || !others.empty()) {
        QUndoStack& history = table_->tableModel().undoStack();
        history.beginMacro(withoutAccelerator(text(Text::ImportDbc)));
        table_->tableModel().editCells(own, withoutAccelerator(text(Text::ImportDbc)));
        if (!others.empty()) {
            applyCellChanges(*otherTable, others);
            history.push(new OtherTableEdit(otherTable_, std::move(otherTable)));
        }
        history.endMacro();
        if (!own.empty()) table_->selectCell(own.front().row, columnIndex(ReceiveColumn::CobId));
    }
    QStringList told;
    if (added.rows[other] > 0) {
        const Text entry = other == StoredTable::CanTransmit ? Text::DbcToTransmitTable : Text::DbcToReceiveTable;
        told.append(uiText(countText(session_.strings, added.rows[other], entry)));
    }
    if (const std::optional<Message> there = dbcAlreadyThereMessage(database, rows)) {
        told.append(uiText(formatMessage(*there, session_.strings)));
    }
    const std::optional<Message> notAdded = dbcNotAddedMessage(database, added);
    if (notAdded) told.append(uiText(formatMessage(*notAdded, session_.strings)));
    importDbc_->releaseDatabase();
    if (told.isEmpty()) return;
    if (notAdded) {
        services_.prompt.error(this, told.join("\n\n"));
    } else {
        services_.prompt.warning(this, told.join("\n\n"));
    }
}

void FramesWindow::btnExportDbcClick()
{
    exportDbc(this, session_, services_, tablesInHand());
    table_->setFocus();
}

void FramesWindow::btnDelRowClick()
{
    const QString question = text(definition().texts.deleteQuestion) + QString::number(table_->currentRow() + 1);
    if (services_.prompt.ask(this, question)) table_->deleteCurrentRow();
    table_->setFocus();
}

void FramesWindow::btnInsRowClick()
{
    table_->insertCurrentRow();
    table_->setFocus();
}

void FramesWindow::btnCopyRowClick()
{
    table_->copyCurrentRow(session_.rowClipboard);
    doCopy_ = true;
    table_->setFocus();
}

void FramesWindow::btnPasteRowClick()
{
    table_->pasteCurrentRow(session_.rowClipboard, doCopy_);
    table_->setFocus();
}

bool FramesWindow::hasUnsavedEdits() const
{
    return table_->hasUnsavedEdits();
}

QString FramesWindow::discardQuestion() const
{
    return text(definition().texts.discardQuestion);
}

const std::filesystem::path& FramesWindow::file() const
{
    return kind_ == StoredTable::CanReceive ? session_.context.canReceiveFile : session_.context.canSendFile;
}

QString FramesWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

} // namespace tessera
