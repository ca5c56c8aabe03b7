#include "ui/can/import_dbc_window.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/dbc/dbc_messages.h"
#include "core/language/text_entries.h"
#include "core/platform/freed_memory.h"
#include "core/platform/paths.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kClientWidth = 900;
constexpr int kClientHeight = 420;
constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 300;
constexpr int kFilterWidth = 240;
// A box of a thousand warnings helps nobody: the first ones and how many more.
constexpr std::size_t kWarningsShown = 20;

} // namespace

ImportDbcWindow::ImportDbcWindow(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), openingErrors_(*this, services.prompt)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));

    auto* filterPanel = new QWidget(this);
    lFilter_ = new QLabel(filterPanel);
    filter_ = new QLineEdit(filterPanel);
    filter_->setClearButtonEnabled(true);
    filter_->setMinimumWidth(kFilterWidth);
    filter_->setMaximumWidth(2 * kFilterWidth);
    lFilter_->setBuddy(filter_);
    auto* filterLayout = new QHBoxLayout(filterPanel);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    filterLayout->addWidget(lFilter_);
    filterLayout->addWidget(filter_);
    filterLayout->addStretch();

    bytesExplained_ = new QLabel(this);
    bytesExplained_->setWordWrap(true);
    bytesExplained_->setTextFormat(Qt::PlainText);

    grid_ = new EditingTable(kDbcColumns, session_, services_.prompt, this);
    // A tick on a message that cannot be chosen is refused with its row and reason.
    grid_->tableModel().setEditFilter([this](std::vector<CellChange> changes) {
        if (!selection_) return std::vector<CellChange>{};
        DbcChoiceEdit edit = filterDbcChoices(*selection_, std::move(changes));
        if (edit.refusal) services_.prompt.error(this, uiText(formatMessage(*edit.refusal, session_.strings)));
        return std::move(edit.accepted);
    });

    btnOk_ = new QPushButton(this);
    btnCancel_ = new QPushButton(this);
    btnSelectAll_ = new QPushButton(this);
    btnUnselectAll_ = new QPushButton(this);
    const QList<QWidget*> buttons = {btnOk_, btnCancel_, btnSelectAll_, btnUnselectAll_};
    for (QWidget* button : buttons) {
        // Space toggles the grid's boxes and Enter presses the focused button, never OK behind the user's back.
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    }
    layOutDialog(this, titleBand_, {filterPanel, bytesExplained_, grid_}, true, buttons);
    setTabOrder(filter_, grid_);

    connect(btnOk_, &QPushButton::clicked, this, &ImportDbcWindow::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &ImportDbcWindow::reject);
    connect(btnSelectAll_, &QPushButton::clicked, this, &ImportDbcWindow::btnSelectAllClick);
    connect(btnUnselectAll_, &QPushButton::clicked, this, &ImportDbcWindow::btnUnselectAllClick);
    connect(filter_, &QLineEdit::textChanged, this, &ImportDbcWindow::applyFilter);

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kClientWidth, kClientHeight);
    enableKeyboardUse(this);
    setLang();
}

void ImportDbcWindow::setLang()
{
    setWindowTitle(text(Text::DbcCaption));
    titleBand_->setDescription(text(Text::DbcDescription));
    btnOk_->setText(text(Text::EdeOk));
    btnCancel_->setText(text(Text::EdeCancel));
    btnSelectAll_->setText(text(Text::EdeSelectAll));
    btnUnselectAll_->setText(text(Text::EdeUnselectAll));
    lFilter_->setText(text(Text::EdeFilterLabel));
    bytesExplained_->setText(text(Text::DbcBytesExplained));
    grid_->setLang();
    // The notes are in the language of the list.
    if (selection_) {
        for (std::size_t row = 0; row < selection_->listed().size(); ++row) {
            const std::optional<Text> note = dbcNote(*selection_, row);
            if (!note) continue;
            grid_->tableModel().applyChanges(
                {{row, static_cast<std::size_t>(DbcColumn::Note), session_.strings.text(*note)}});
        }
    }
}

void ImportDbcWindow::setVisible(bool visible)
{
    const OpeningErrors::Showing showing(openingErrors_, visible);
    QDialog::setVisible(visible);
}

void ImportDbcWindow::showEvent(QShowEvent* event)
{
    formShow();
    QDialog::showEvent(event);
    fit_.atOpening(this, {grid_});
}

void ImportDbcWindow::formShow()
{
    chosen_.clear();
    selection_.reset();
    read_.reset();
    read_.emplace(loadDbcFile(dbcFile_));
    const DbcDirection direction =
        startedFrom_ == StoredTable::CanTransmit ? DbcDirection::Transmit : DbcDirection::Receive;
    selection_.emplace(read_->database, DbcSelectionOptions{direction, {}});
    filter_->blockSignals(true);
    filter_->clear();
    filter_->blockSignals(false);
    grid_->load(dbcSelectionTable(*selection_, session_.strings));
    applyFilter();
    grid_->setFocus(Qt::OtherFocusReason);
    if (read_->problem) {
        openingErrors_.error(uiText(formatMessage(dbcProblemMessage(*read_->problem), session_.strings)));
        return;
    }
    if (read_->database.messages.empty()) {
        openingErrors_.error(uiText(formatMessage(dbcNoMessageMessage(utf8FromPath(dbcFile_)), session_.strings)));
        return;
    }
    tellWarnings();
}

void ImportDbcWindow::tellWarnings()
{
    const std::vector<DbcWarning>& kept = read_->warnings;
    if (kept.empty()) return;
    QString text = this->text(Text::DbcWarningsHeading);
    const std::size_t shown = std::min(kept.size(), kWarningsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        text += '\n' + uiText(formatMessage(dbcWarningMessage(kept[i]), session_.strings));
    }
    // What the reader counted without keeping counts in.
    if (const std::size_t more = kept.size() - shown + read_->warningsLeftOut; more > 0) {
        text += '\n' + uiText(formatMessage({{std::to_string(more), Text::DbcMoreWarnings}}, session_.strings));
    }
    openingErrors_.warning(text);
}

void ImportDbcWindow::done(int result)
{
    QDialog::done(result);
    // The list is made anew at every showing; until then it only held memory.
    grid_->load(TextTable(0, grid_->table().columnCount()));
    if (result != QDialog::Accepted) releaseDatabase();
}

void ImportDbcWindow::releaseDatabase()
{
    chosen_.clear();
    selection_.reset();
    read_.reset();
    returnFreedMemory();
}

const DbcDatabase& ImportDbcWindow::database() const
{
    static const DbcDatabase none;
    return read_ ? read_->database : none;
}

void ImportDbcWindow::btnOkClick()
{
    chosen_ = selection_ ? chosenDbcMessages(*selection_, grid_->table()) : std::vector<DbcChosenMessage>{};
    accept();
}

void ImportDbcWindow::btnSelectAllClick()
{
    setChosen(true);
}

void ImportDbcWindow::btnUnselectAllClick()
{
    setChosen(false);
}

void ImportDbcWindow::setChosen(bool choose)
{
    if (!selection_) return;
    const std::vector<std::size_t> rows = shownRows();
    grid_->tableModel().editCells(dbcChooseChanges(*selection_, grid_->table(), rows, choose), {});
    grid_->setFocus();
}

std::vector<std::size_t> ImportDbcWindow::shownRows() const
{
    std::vector<std::size_t> rows;
    if (!selection_) return rows;
    for (std::size_t row = 0; row < selection_->listed().size(); ++row) {
        if (!grid_->isRowHidden(static_cast<int>(row))) rows.push_back(row);
    }
    return rows;
}

void ImportDbcWindow::applyFilter()
{
    if (!selection_) return;
    const std::size_t count = selection_->listed().size();
    std::vector<bool> shown(count, false);
    for (std::size_t row : selection_->rowsMatching(filter_->text().toStdString())) shown[row] = true;
    // Only the rows that change: a view that hides rows one at a time lays out once per call.
    for (std::size_t row = 0; row < count; ++row) {
        const int r = static_cast<int>(row);
        if (grid_->isRowHidden(r) == !shown[row]) continue;
        grid_->setRowHidden(r, !shown[row]);
    }
}

QString ImportDbcWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

} // namespace tessera
