#include "ui/bacnet/import_ede_window.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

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
// The table of devices shows this many rows and scrolls for more.
constexpr int kShownDevices = 4;

// The columns the filter looks in.
constexpr EdeColumn kFilteredColumns[] = {EdeColumn::Name, EdeColumn::ObjectType, EdeColumn::Instance,
                                          EdeColumn::Description};

// The address cells: Tab and Backtab take the address typed and go on to
// the next field, as from any edit box, instead of into the next cell.
class AddressDelegate : public QStyledItemDelegate {
public:
    explicit AddressDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (tab || enter) {
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                // The view has the focus again and, without Tab navigation of its own, hands Tab on; Enter
                // goes on to confirm the window.
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(view_, &again);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QAbstractItemView* view_;
};

} // namespace

ImportEdeWindow::ImportEdeWindow(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), openingErrors_(*this, services.prompt)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));

    auto* idPanel = new QWidget(this);
    lIdIp_ = new QLabel(idPanel);
    devicesModel_ = new QStandardItemModel(0, 3, this);
    devices_ = new QTableView(idPanel);
    devices_->setModel(devicesModel_);
    devices_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing into the address cell starts editing it; Tab leaves the table.
    devices_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    devices_->setTabKeyNavigation(false);
    devices_->setItemDelegateForColumn(DeviceAddress, new AddressDelegate(devices_));
    devices_->verticalHeader()->hide();
    // Rows as high as the grid's below it.
    devices_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    devices_->verticalHeader()->setDefaultSectionSize(devices_->fontMetrics().height() + 6);
    devices_->horizontalHeader()->setHighlightSections(false);
    devices_->horizontalHeader()->setSectionResizeMode(DeviceInstance, QHeaderView::ResizeToContents);
    devices_->horizontalHeader()->setSectionResizeMode(DeviceName, QHeaderView::Stretch);
    devices_->horizontalHeader()->setSectionResizeMode(DeviceAddress, QHeaderView::Interactive);
    devices_->horizontalHeader()->resizeSection(DeviceAddress, kAddressWidth);
    devices_->setMinimumWidth(2 * kAddressWidth + 60);
    lIdIp_->setBuddy(devices_);
    lFilter_ = new QLabel(idPanel);
    filter_ = new QLineEdit(idPanel);
    filter_->setClearButtonEnabled(true);
    filter_->setMinimumWidth(kAddressWidth);
    lFilter_->setBuddy(filter_);
    lDeviceFilter_ = new QLabel(idPanel);
    deviceFilter_ = new QComboBox(idPanel);
    deviceFilter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lDeviceFilter_->setBuddy(deviceFilter_);
    auto* idLayout = new QGridLayout(idPanel);
    idLayout->setContentsMargins(0, 0, 0, 0);
    idLayout->addWidget(lIdIp_, 0, 0);
    idLayout->addWidget(devices_, 1, 0, 3, 1, Qt::AlignTop);
    idLayout->addWidget(lFilter_, 1, 2);
    idLayout->addWidget(filter_, 1, 3);
    idLayout->addWidget(lDeviceFilter_, 2, 2);
    idLayout->addWidget(deviceFilter_, 2, 3);
    idLayout->setColumnStretch(0, 3);
    idLayout->setColumnMinimumWidth(1, 12);
    idLayout->setColumnStretch(3, 1);
    idLayout->setRowStretch(3, 1);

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
    setTabOrder(devices_, filter_);
    setTabOrder(filter_, deviceFilter_);
    setTabOrder(deviceFilter_, grid_);
    // Enter in the table of addresses confirms the window (in an address being typed it takes the address
    // first); Ctrl+F finds in the list, as in every table.
    confirmOnEnter(devices_, [this] { btnOkClick(); });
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
    connect(deviceFilter_, &QComboBox::currentIndexChanged, this, &ImportEdeWindow::applyFilter);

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
    lDeviceFilter_->setText(text(Text::EdeDeviceFilterLabel));
    devicesModel_->setHorizontalHeaderLabels(
        {text(Text::EdeDeviceTitle), text(Text::EdeNameTitle),
         text(bacnetType_ == 1 ? Text::EdeSlaveIdTitle : Text::EdeIpAddressTitle)});
    if (deviceFilter_->count() > 0) deviceFilter_->setItemText(0, text(Text::EdeAllDevices));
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
}

void ImportEdeWindow::formShow()
{
    btnSaveEde_->setVisible(device_.has_value());
    std::vector<EdeDevice> devices;
    std::optional<EdeProblem> problem;
    if (device_) {
        // The same objects and first choices as the device's EDE file would give.
        EdeFileContents contents = readEdeBytes(deviceEdeText(device_->contents, device_->address, edeDateToday()));
        objects_ = std::move(contents.objects);
        devices = std::move(contents.devices);
    } else {
        EdeFileContents contents = loadEdeFile(edeFile_);
        objects_ = std::move(contents.objects);
        devices = std::move(contents.devices);
        problem = std::move(contents.problem);
    }
    grid_->load(edeSelectionTable(objects_));
    showDevices(devices);
    applyFilter();
    if (problem) openingErrors_.error(uiText(formatMessage(edeProblemMessage(*problem), session_.strings)));
}

QString ImportEdeWindow::deviceLabel(std::int32_t instance) const
{
    return uiText(formatMessage(Message{{edeDeviceLabel(instance)}}, session_.strings));
}

void ImportEdeWindow::showDevices(const std::vector<EdeDevice>& devices)
{
    devicesModel_->removeRows(0, devicesModel_->rowCount());
    const QSignalBlocker quiet(deviceFilter_);
    deviceFilter_->clear();
    deviceFilter_->addItem(text(Text::EdeAllDevices));
    for (const EdeDevice& device : devices) {
        // The device read answered from its address; else what was typed for it before; else where
        // Find Devices found it.
        QString address;
        if (device_ && device.instance == static_cast<std::int64_t>(device_->contents.instance)) {
            address = uiText(endpointText(device_->address)).section(':', 0, 0);
        } else if (const auto typed = typed_.find(device.instance); typed != typed_.end()) {
            address = typed->second;
        } else if (bacnetType_ == 0) {
            for (const DiscoveredDevice& found : found_) {
                // The requests name the device by its IP address; the converter sends to port 47808.
                if (static_cast<std::int64_t>(found.instance) == device.instance) {
                    address = uiText(endpointText(found.endpoint)).section(':', 0, 0);
                }
            }
        }
        auto* instance = new QStandardItem(deviceLabel(device.instance));
        instance->setData(device.instance);
        auto* name = new QStandardItem(uiText(device.name));
        for (QStandardItem* fixed : {instance, name}) fixed->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        devicesModel_->appendRow({instance, name, new QStandardItem(address)});
        deviceFilter_->addItem(deviceLabel(device.instance) +
                                   (device.name.empty() ? QString() : "  " + uiText(device.name)),
                               device.instance);
    }
    // One device needs no filter; the address column is there for the types that address devices.
    lDeviceFilter_->setVisible(devices.size() > 1);
    deviceFilter_->setVisible(devices.size() > 1);
    const bool addressed = bacnetType_ == 0 || bacnetType_ == 1;
    lIdIp_->setVisible(addressed);
    devices_->setColumnHidden(DeviceAddress, !addressed);
    devicesModel_->setHorizontalHeaderItem(
        DeviceAddress, new QStandardItem(text(bacnetType_ == 1 ? Text::EdeSlaveIdTitle : Text::EdeIpAddressTitle)));
    fitDeviceTable();
    // The first device still without an address, ready for typing.
    int first = 0;
    for (int row = 0; row < devicesModel_->rowCount(); ++row) {
        if (devicesModel_->item(row, DeviceAddress)->text().trimmed().isEmpty()) {
            first = row;
            break;
        }
    }
    focusAddress(first);
}

void ImportEdeWindow::fitDeviceTable()
{
    const int rows = std::clamp(devicesModel_->rowCount(), 1, kShownDevices);
    devices_->setFixedHeight(devices_->horizontalHeader()->sizeHint().height() +
                             rows * devices_->verticalHeader()->defaultSectionSize() + 2 * devices_->frameWidth());
}

void ImportEdeWindow::focusAddress(int row)
{
    if (row < 0 || row >= devicesModel_->rowCount()) {
        devices_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QModelIndex cell = devicesModel_->index(row, DeviceAddress);
    devices_->setCurrentIndex(cell);
    devices_->scrollTo(cell);
    devices_->setFocus(Qt::OtherFocusReason);
}

int ImportEdeWindow::deviceRow(std::int32_t instance) const
{
    for (int row = 0; row < devicesModel_->rowCount(); ++row) {
        if (devicesModel_->item(row, DeviceInstance)->data().toInt() == instance) return row;
    }
    return -1;
}

EdeAddresses ImportEdeWindow::addresses() const
{
    EdeAddresses addresses;
    for (int row = 0; row < devicesModel_->rowCount(); ++row) {
        const QString address = devicesModel_->item(row, DeviceAddress)->text();
        if (!address.isEmpty()) {
            addresses[devicesModel_->item(row, DeviceInstance)->data().toInt()] = address.toStdString();
        }
    }
    return addresses;
}

void ImportEdeWindow::done(int result)
{
    // The addresses stay typed for the next showing, after Cancel too.
    for (int row = 0; row < devicesModel_->rowCount(); ++row) {
        const std::int32_t instance = devicesModel_->item(row, DeviceInstance)->data().toInt();
        const QString address = devicesModel_->item(row, DeviceAddress)->text();
        if (address.isEmpty()) {
            typed_.erase(instance);
        } else {
            typed_[instance] = address;
        }
    }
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
    // An address still being typed counts as typed.
    const QModelIndex current = devices_->currentIndex();
    if (QWidget* editor = devices_->indexWidget(current)) {
        devices_->itemDelegateForIndex(current)->setModelData(editor, devicesModel_, current);
    }
    takeEdeChoices(grid_->table(), objects_);
    const EdeAddresses typed = addresses();
    if (const std::optional<EdeAddressError> wrong = edeAddressesError(bacnetType_, objects_, typed)) {
        services_.prompt.error(this, uiText(formatMessage(wrong->message, session_.strings)));
        focusAddress(deviceRow(wrong->device));
        return;
    }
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
    const QVariant device = deviceFilter_->currentData();
    const TextTable& table = grid_->table();
    for (std::size_t row = 0; row < objects_.size(); ++row) {
        bool shown = !device.isValid() || objects_[row].deviceObjInstance == device.toInt();
        if (shown && !wanted.isEmpty()) {
            shown = false;
            for (EdeColumn column : kFilteredColumns) {
                if (shown) break;
                shown = uiText(table.cell(row, column)).contains(wanted, Qt::CaseInsensitive);
            }
        }
        grid_->setRowHidden(static_cast<int>(row), !shown);
    }
}

QString ImportEdeWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

} // namespace tessera
