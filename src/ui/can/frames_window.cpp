#include "ui/can/frames_window.h"

#include <QPushButton>

#include "core/base/file_names.h"
#include "core/can/frame_check.h"
#include "core/can/frame_file.h"
#include "core/configuration/stored_tables.h"
#include "core/language/io_error_text.h"
#include "core/platform/paths.h"
#include "ui/memory/overlap_warning.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_aids.h"
#include "ui/table_view/table_exchange_buttons.h"
#include "ui/table_view/table_window_fit.h"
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
    const QList<QWidget*> buttons = {btnOk_,
                                     btnCancel_,
                                     btnDelRow_,
                                     btnInsRow_,
                                     btnCopyRow_,
                                     btnPasteRow_,
                                     exchange_->exportButton(),
                                     exchange_->importButton()};
    for (QWidget* button : buttons) {
        // Enter belongs to the table (the next cell), never to OK behind the user's back.
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    }
    layOutDialog(this, titleBand_, {aids_->findBar(), table_, aids_->problemsPanel(), aids_->statusLine()}, table_,
                 buttons);

    connect(btnOk_, &QPushButton::clicked, this, &FramesWindow::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &FramesWindow::reject);
    connect(btnDelRow_, &QPushButton::clicked, this, &FramesWindow::btnDelRowClick);
    connect(btnInsRow_, &QPushButton::clicked, this, &FramesWindow::btnInsRowClick);
    connect(btnCopyRow_, &QPushButton::clicked, this, &FramesWindow::btnCopyRowClick);
    connect(btnPasteRow_, &QPushButton::clicked, this, &FramesWindow::btnPasteRowClick);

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
    exchange_->setLang();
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
    doCopy_ = false;
    fileUnreadable_ = load.error.has_value();
    table_->setFocus(Qt::OtherFocusReason);
    // The window still opens, with an empty table; the file stays as it is until OK.
    if (load.error) openingErrors().error(uiText(formatIoError(*load.error, session_.strings)));
    if (load.rows.beyond > 0) {
        openingErrors().error(
            uiText(formatMessage(rowsNotLoadedMessage(definition().table(), load.rows.beyond), session_.strings)));
    }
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
        IoResult saved = saveFrameTable(file(), kind_, frames);
        lock.reset();
        return saved;
    };
    const bool closedUp = hasGapsBetweenRowsInUse(frames, definition().table().frameKeyColumn);
    if (IoResult saved = saveWarningOfNewOverlaps(this, session_, services_.prompt, store, closedUp); !saved) {
        services_.prompt.error(this, uiText(formatIoError(saved.error(), session_.strings)));
        return;
    }
    fileUnreadable_ = false;
    accept();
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
