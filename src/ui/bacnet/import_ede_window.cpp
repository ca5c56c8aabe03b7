#include "ui/bacnet/import_ede_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "core/ede/device_ede.h"
#include "core/ede/ede_import.h"
#include "core/ede/ede_selection.h"
#include "core/language/text_entries.h"
#include "core/platform/freed_memory.h"
#include "core/platform/paths.h"
#include "ui/table_view/editing_table.h"
#include "ui/table_view/table_window_fit.h"
#include "ui/table_view/text_table_model.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kClientWidth = 863;
constexpr int kClientHeight = 337;
constexpr int kMinimumWidth = 560;
constexpr int kMinimumHeight = 260;
constexpr int kAddressWidth = 180;

// The columns the filter looks in.
constexpr EdeColumn kFilteredColumns[] = {EdeColumn::Name, EdeColumn::ObjectType, EdeColumn::Instance,
                                          EdeColumn::Description};

} // namespace

ImportEdeWindow::ImportEdeWindow(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), openingErrors_(*this, services.prompt)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));

    auto* idPanel = new QWidget(this);
    lIdIp_ = new QLabel(idPanel);
    eIdIp_ = new QLineEdit(idPanel);
    eIdIp_->setMinimumWidth(kAddressWidth);
    lIdIp_->setBuddy(eIdIp_);
    lFilter_ = new QLabel(idPanel);
    filter_ = new QLineEdit(idPanel);
    filter_->setClearButtonEnabled(true);
    filter_->setMinimumWidth(kAddressWidth);
    lFilter_->setBuddy(filter_);
    auto* idLayout = new QHBoxLayout(idPanel);
    idLayout->setContentsMargins(0, 0, 0, 0);
    idLayout->addWidget(lIdIp_);
    idLayout->addWidget(eIdIp_);
    idLayout->addStretch();
    idLayout->addWidget(lFilter_);
    idLayout->addWidget(filter_);

    grid_ = new EditingTable(kEdeColumns, session_, services_.prompt, this);
    // A Write tick on an object that is only read is refused with its row.
    grid_->tableModel().setEditFilter([this](std::vector<CellChange> changes) {
        EdeChoiceEdit edit = filterEdeChoices(objects_, std::move(changes));
        if (edit.refusal) services_.prompt.error(this, uiText(formatMessage(*edit.refusal, session_.strings)));
        return std::move(edit.accepted);
    });

    btnOk_ = new QPushButton(this);
    btnCancel_ = new QPushButton(this);
    btnSelectAll_ = new QPushButton(this);
    btnUnselectAll_ = new QPushButton(this);
    btnSaveEde_ = new QPushButton(this);
    btnSaveEde_->hide();
    const QList<QWidget*> buttons = {btnOk_, btnCancel_, btnSelectAll_, btnUnselectAll_, btnSaveEde_};
    for (QWidget* button : buttons) {
        // Space toggles the grid's boxes and Enter presses the focused button, never OK behind the user's back.
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    }
    layOutDialog(this, titleBand_, {idPanel, grid_}, true, buttons);
    setTabOrder(eIdIp_, filter_);
    setTabOrder(filter_, grid_);
    // Enter in the address confirms the window; Ctrl+F finds in the list, as in every table.
    confirmOnEnter(eIdIp_, [this] { btnOkClick(); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        filter_->setFocus(Qt::ShortcutFocusReason);
        filter_->selectAll();
    });

    connect(btnOk_, &QPushButton::clicked, this, &ImportEdeWindow::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &ImportEdeWindow::reject);
    connect(btnSelectAll_, &QPushButton::clicked, this, &ImportEdeWindow::btnSelectAllClick);
    connect(btnUnselectAll_, &QPushButton::clicked, this, &ImportEdeWindow::btnUnselectAllClick);
    connect(btnSaveEde_, &QPushButton::clicked, this, &ImportEdeWindow::btnSaveEdeClick);
    connect(filter_, &QLineEdit::textChanged, this, &ImportEdeWindow::applyFilter);

    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kClientWidth, kClientHeight);
    enableKeyboardUse(this);
    setLang();
}

void ImportEdeWindow::setLang()
{
    setWindowTitle(text(Text::EdeCaption));
    titleBand_->setDescription(text(Text::EdeDescription));
    btnOk_->setText(text(Text::EdeOk));
    btnCancel_->setText(text(Text::EdeCancel));
    btnSelectAll_->setText(text(Text::EdeSelectAll));
    btnUnselectAll_->setText(text(Text::EdeUnselectAll));
    lIdIp_->setText(text(Text::EdeDeviceLabel));
    lFilter_->setText(text(Text::EdeFilterLabel));
    btnSaveEde_->setText(text(Text::SaveAsEde));
    grid_->setLang();
}

void ImportEdeWindow::setVisible(bool visible)
{
    const OpeningErrors::Showing showing(openingErrors_, visible);
    QDialog::setVisible(visible);
}

void ImportEdeWindow::showEvent(QShowEvent* event)
{
    formShow();
    QDialog::showEvent(event);
    fit_.atOpening(this, {grid_});
}

void ImportEdeWindow::setDevice(const DeviceContents& contents, const UdpEndpoint& address)
{
    device_ = Device{contents, address};
    std::string ip = endpointText(address);
    ip.resize(ip.rfind(':'));
    // The requests name the device by its IP address; the converter sends to port 47808.
    eIdIp_->setText(uiText(ip));
}

void ImportEdeWindow::formShow()
{
    eIdIp_->setFocus(Qt::OtherFocusReason);
    btnSaveEde_->setVisible(device_.has_value());
    if (device_) {
        // The same objects and first choices as the device's EDE file would give.
        objects_ = deviceEdeObjects(device_->contents, device_->address);
        grid_->load(edeSelectionTable(objects_));
        applyFilter();
        return;
    }
    EdeFileContents contents = loadEdeFile(edeFile_);
    objects_ = std::move(contents.objects);
    grid_->load(edeSelectionTable(objects_));
    applyFilter();
    if (contents.problem) {
        openingErrors_.error(uiText(formatMessage(edeProblemMessage(*contents.problem), session_.strings)));
    }
}

void ImportEdeWindow::done(int result)
{
    QDialog::done(result);
    // The list is made anew at every showing; until then it only held memory.
    grid_->load(TextTable(0, grid_->table().columnCount()));
    if (result == QDialog::Accepted) {
        returnFreedMemory();
    } else {
        releaseObjects();
    }
}

void ImportEdeWindow::releaseObjects()
{
    std::vector<EdeObject>().swap(objects_);
    returnFreedMemory();
}

void ImportEdeWindow::btnSaveEdeClick()
{
    if (!device_) return;
    // A name the device gives, without the characters no file name may hold.
    QString name = uiText(edeFieldText(device_->contents.name));
    if (name.isEmpty()) name = QStringLiteral("Device %1").arg(device_->contents.instance);
    for (QChar& c : name) {
        if (c < QChar(32) || QStringLiteral("\\/:*?\"<>|").contains(c)) c = '_';
    }
    const std::filesystem::path folder = session_.context.edeFilePath;
    const QString suggested = uiText(utf8FromPath(folder.empty() ? pathFromUtf8(name.toStdString() + ".csv")
                                                                 : folder / pathFromUtf8(name.toStdString() + ".csv")));
    const QString chosen = services_.fileDialogs.saveFile(this, text(Text::SaveAsEdeTitle), suggested,
                                                          QStringLiteral("BACnet EDE File (*.csv)"));
    if (chosen.isEmpty()) return;
    const std::filesystem::path file = pathFromUtf8(chosen.toStdString());
    if (IoResult saved = saveDeviceEde(file, device_->contents, device_->address, edeDateToday()); !saved) {
        services_.prompt.error(this, text(Text::SaveAsEdeFailed) + uiText(formatIoError(saved.error())));
        return;
    }
    session_.context.edeFilePath = file.parent_path();
}

void ImportEdeWindow::btnOkClick()
{
    if (const std::optional<Text> wrong = edeDeviceError(bacnetType_, deviceAddress().toStdString())) {
        services_.prompt.error(this, text(*wrong));
        eIdIp_->setFocus();
        return;
    }
    takeEdeChoices(grid_->table(), objects_);
    accept();
}

void ImportEdeWindow::btnSelectAllClick()
{
    setImport(true);
}

void ImportEdeWindow::btnUnselectAllClick()
{
    setImport(false);
}

void ImportEdeWindow::setImport(bool import)
{
    const std::vector<std::size_t> rows = shownRows();
    grid_->tableModel().editCells(importChoices(grid_->table(), rows, import), {});
}

std::vector<std::size_t> ImportEdeWindow::shownRows() const
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < objects_.size(); ++row) {
        if (!grid_->isRowHidden(static_cast<int>(row))) rows.push_back(row);
    }
    return rows;
}

void ImportEdeWindow::applyFilter()
{
    const QString wanted = filter_->text().trimmed();
    const TextTable& table = grid_->table();
    for (std::size_t row = 0; row < objects_.size(); ++row) {
        bool shown = wanted.isEmpty();
        for (EdeColumn column : kFilteredColumns) {
            if (shown) break;
            shown = uiText(table.cell(row, column)).contains(wanted, Qt::CaseInsensitive);
        }
        grid_->setRowHidden(static_cast<int>(row), !shown);
    }
}

QString ImportEdeWindow::deviceAddress() const
{
    return eIdIp_->text();
}

QString ImportEdeWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

} // namespace tessera
