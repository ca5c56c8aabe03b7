#include "ui/bacnet/find_devices_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "core/bacnet_client/bacnet_targets.h"
#include "core/base/int_conversion.h"
#include "core/language/text_entries.h"
#include "ui/platform/udp_ports.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kClientWidth = 720;
constexpr int kClientHeight = 400;
constexpr int kTickMs = 20;
// Warnings shown after a read; the rest are counted.
constexpr std::size_t kShownWarnings = 10;
constexpr quint32 kLimitedBroadcast = 0xFFFFFFFFu;

UdpEndpoint endpointOf(quint32 address, std::uint16_t port)
{
    return {{static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
             static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)},
            port};
}

} // namespace

FindDevicesDialog::FindDevicesDialog(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));

    auto* search = new QWidget(this);
    lNetwork_ = new QLabel(search);
    network_ = new QComboBox(search);
    lNetwork_->setBuddy(network_);
    lAddresses_ = new QLabel(search);
    addresses_ = new QLineEdit(search);
    addresses_->setClearButtonEnabled(true);
    lAddresses_->setBuddy(addresses_);
    lPort_ = new QLabel(search);
    port_ = new QLineEdit(QString::number(kBacnetPort), search);
    port_->setMaxLength(5);
    port_->setMaximumWidth(port_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    lPort_->setBuddy(port_);
    lLocalPort_ = new QLabel(search);
    localPort_ = new QComboBox(search);
    localPort_->setEditable(true);
    localPort_->setInsertPolicy(QComboBox::NoInsert);
    localPort_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    localPort_->addItem(QString(), 0);
    localPort_->addItem(QString::number(kBacnetPort), kBacnetPort);
    lLocalPort_->setBuddy(localPort_);
    btnSearch_ = new QPushButton(search);
    auto* grid = new QGridLayout(search);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lNetwork_, 0, 0);
    grid->addWidget(network_, 0, 1, 1, 3);
    grid->addWidget(lLocalPort_, 0, 4);
    grid->addWidget(localPort_, 0, 5);
    grid->addWidget(lAddresses_, 1, 0);
    grid->addWidget(addresses_, 1, 1);
    grid->addWidget(lPort_, 1, 2);
    grid->addWidget(port_, 1, 3);
    grid->addWidget(btnSearch_, 1, 4, 1, 2);
    grid->setColumnStretch(1, 1);

    model_ = new QStandardItemModel(0, 5, this);
    list_ = new QTableView(this);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    status_ = new QLabel(this);
    status_->setWordWrap(true);

    btnRead_ = new QPushButton(this);
    btnClose_ = new QPushButton(this);
    for (QPushButton* button : {btnSearch_, btnRead_, btnClose_}) button->setAutoDefault(false);
    layOutDialog(this, titleBand_, {search, note_, status_, list_}, true, {btnRead_, btnClose_});
    setTabOrder(network_, localPort_);
    setTabOrder(localPort_, addresses_);
    setTabOrder(addresses_, port_);
    setTabOrder(port_, btnSearch_);
    setTabOrder(btnSearch_, list_);
    setTabOrder(list_, btnRead_);
    setTabOrder(btnRead_, btnClose_);

    progress_ = new QProgressDialog(this);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->reset();
    progress_->hide();
    connect(progress_, &QProgressDialog::canceled, this, &FindDevicesDialog::cancelWork);
    // Escape closes the progress dialog without its canceled signal.
    connect(progress_, &QDialog::rejected, this, &FindDevicesDialog::cancelWork);

    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &FindDevicesDialog::onTick);

    connect(btnSearch_, &QPushButton::clicked, this, &FindDevicesDialog::btnSearchClick);
    connect(btnRead_, &QPushButton::clicked, this, &FindDevicesDialog::btnReadClick);
    connect(btnClose_, &QPushButton::clicked, this, &FindDevicesDialog::reject);
    // Enter on a device reads it, Enter in an address field searches. Queued: the key goes on to the dialog
    // after its field, where it would press the Cancel button of the progress dialog shown meanwhile.
    connect(list_, &QTableView::activated, this, &FindDevicesDialog::btnReadClick, Qt::QueuedConnection);
    connect(addresses_, &QLineEdit::returnPressed, this, &FindDevicesDialog::btnSearchClick, Qt::QueuedConnection);
    connect(port_, &QLineEdit::returnPressed, this, &FindDevicesDialog::btnSearchClick, Qt::QueuedConnection);
    connect(localPort_->lineEdit(), &QLineEdit::returnPressed, this, &FindDevicesDialog::btnSearchClick,
            Qt::QueuedConnection);

    resize(kClientWidth, kClientHeight);
    enableKeyboardUse(this);
    setLang();
}

FindDevicesDialog::~FindDevicesDialog() = default;

void FindDevicesDialog::setTimes(std::chrono::milliseconds search, std::chrono::milliseconds request)
{
    searchTime_ = search;
    requestTimeout_ = request;
}

void FindDevicesDialog::setLang()
{
    setWindowTitle(text(Text::FindDevicesCaption));
    titleBand_->setDescription(text(Text::FindDevicesDescription));
    lNetwork_->setText(text(Text::FindNetworkLabel));
    lAddresses_->setText(text(Text::FindAddressesLabel));
    addresses_->setPlaceholderText(text(Text::FindAddressesHint));
    lPort_->setText(text(Text::FindPortLabel));
    lLocalPort_->setText(text(Text::FindLocalPortLabel));
    // The first item is "any free port" in the current language; a port typed stays as typed.
    const bool anyChosen = localPort_->currentIndex() == 0 && localPort_->currentText() == localPort_->itemText(0);
    localPort_->setItemText(0, text(Text::FindAnyFreePort));
    if (anyChosen) localPort_->setEditText(localPort_->itemText(0));
    btnSearch_->setText(text(Text::FindSearch));
    btnRead_->setText(text(Text::FindReadObjects));
    btnClose_->setText(text(Text::FindClose));
    note_->setText(text(Text::FindMstpNote));
    progress_->setCancelButtonText(text(Text::FindCancel));
    // The progress note is the window's, by its caption too.
    progress_->setWindowTitle(windowTitle());
    model_->setHorizontalHeaderLabels({text(Text::FindDeviceTitle), text(Text::FindAddressTitle),
                                       text(Text::FindVendorTitle), text(Text::FindMaxApduTitle),
                                       text(Text::FindSegmentationTitle)});
    if (network_->count() > 0) network_->setItemText(0, text(Text::FindAllNetworks));
}

void FindDevicesDialog::fillNetworks()
{
    const QVariant chosen = network_->currentData();
    network_->clear();
    network_->addItem(text(Text::FindAllNetworks), kLimitedBroadcast);
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::CanBroadcast) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.broadcast().isNull()) continue;
            network_->addItem(QStringLiteral("%1  %2/%3  (%4)")
                                  .arg(interface.humanReadableName(), entry.ip().toString())
                                  .arg(entry.prefixLength())
                                  .arg(entry.broadcast().toString()),
                              entry.broadcast().toIPv4Address());
        }
    }
    // The first interface's own network is the usual choice on site.
    const int kept = network_->findData(chosen);
    network_->setCurrentIndex(kept >= 0 ? kept : (network_->count() > 1 ? 1 : 0));
}

void FindDevicesDialog::showEvent(QShowEvent* event)
{
    fillNetworks();
    status_->clear();
    QDialog::showEvent(event);
    (addresses_->text().isEmpty() ? static_cast<QWidget*>(network_) : addresses_)->setFocus(Qt::OtherFocusReason);
    if (!placed_) {
        centreOnScreen(this);
        placed_ = true;
    }
}

void FindDevicesDialog::done(int result)
{
    cancelWork();
    // The local port is given back as soon as the dialog closes.
    socket_.reset();
    QDialog::done(result);
}

bool FindDevicesDialog::busy() const
{
    return discovery_ || reader_;
}

std::optional<std::uint16_t> FindDevicesDialog::chosenLocalPort()
{
    const QString typed = localPort_->currentText().trimmed();
    if (typed == localPort_->itemText(0)) return 0;
    const int port = strToIntDef(typed.toStdString(), -1);
    if (port < 1 || port > 65535) {
        services_.prompt.error(this, text(Text::FindPortWrong));
        localPort_->setFocus();
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(port);
}

bool FindDevicesDialog::openSocket(std::uint16_t port)
{
    if (socket_ && socket_->isOpen() && (port == 0 || socket_->localPort() == port)) return true;
    socket_.reset();
    socket_ = services_.udpPorts.create();
    connect(socket_.get(), &WindowUdpPort::datagramReceived, this, &FindDevicesDialog::onDatagram);
    std::string reason;
    if (!socket_->open(port, reason)) {
        socket_.reset();
        services_.prompt.error(this, text(Text::FindCannotStart) + uiText(reason));
        return false;
    }
    return true;
}

void FindDevicesDialog::btnSearchClick()
{
    if (busy()) return;
    const int port = strToIntDef(port_->text().trimmed().toStdString(), -1);
    if (port < 1 || port > 65535) {
        services_.prompt.error(this, text(Text::FindPortWrong));
        port_->setFocus();
        return;
    }
    const std::optional<std::uint16_t> localPort = chosenLocalPort();
    if (!localPort) return;
    std::vector<WhoIsTarget> targets;
    if (addresses_->text().trimmed().isEmpty()) {
        targets.push_back({endpointOf(network_->currentData().toUInt(), static_cast<std::uint16_t>(port)), true});
    } else {
        const auto parsed = parseTargets(addresses_->text().toStdString(), static_cast<std::uint16_t>(port));
        if (const auto* reason = std::get_if<std::string>(&parsed)) {
            services_.prompt.error(this, text(Text::FindAddressesWrong) + uiText(*reason));
            addresses_->setFocus();
            return;
        }
        for (const UdpEndpoint& endpoint : std::get<std::vector<UdpEndpoint>>(parsed))
            targets.push_back({endpoint, false});
    }
    if (!openSocket(*localPort)) return;
    model_->removeRows(0, model_->rowCount());
    devices_.clear();
    discovery_ = std::make_unique<DeviceDiscovery>(*socket_);
    std::string reason;
    searchStarted_ = services_.clock.now();
    if (!discovery_->start(targets, searchStarted_, searchTime_, reason)) {
        discovery_.reset();
        services_.prompt.error(this, text(Text::FindCannotStart) + uiText(reason));
        return;
    }
    status_->clear();
    showProgress(text(Text::FindSearching), static_cast<int>(searchTime_.count()));
    timer_->start();
}

void FindDevicesDialog::btnReadClick()
{
    if (busy()) return;
    const QModelIndexList chosen = list_->selectionModel()->selectedRows();
    if (chosen.isEmpty() || static_cast<std::size_t>(chosen.front().row()) >= devices_.size()) {
        services_.prompt.error(this, text(Text::FindChooseDevice));
        list_->setFocus();
        return;
    }
    const std::optional<std::uint16_t> localPort = chosenLocalPort();
    if (!localPort || !openSocket(*localPort)) return;
    const DiscoveredDevice& device = devices_[static_cast<std::size_t>(chosen.front().row())];
    ObjectListReader::Options options;
    options.timeout = requestTimeout_;
    options.maxApdu = device.maxApdu;
    deviceEndpoint_ = device.endpoint;
    reader_ = std::make_unique<ObjectListReader>(*socket_, device.endpoint, device.instance, options);
    showProgress(text(Text::FindReading) + QString::number(device.instance), 0);
    reader_->start(services_.clock.now());
    timer_->start();
}

void FindDevicesDialog::onDatagram(const UdpEndpoint& from, const QByteArray& bytes)
{
    const auto data =
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    if (discovery_) discovery_->receive(from, data);
    if (reader_) reader_->receive(from, data, services_.clock.now());
}

void FindDevicesDialog::onTick()
{
    // A modal progress dialog serves the event loop while its value is set:
    // a Cancel can end the work in between, so each step looks again.
    if (ticking_) return;
    ticking_ = true;
    const auto now = services_.clock.now();
    if (discovery_) {
        if (discovery_->finished(now)) {
            finishSearch();
        } else {
            progress_->setValue(static_cast<int>(std::min(now - searchStarted_, searchTime_).count()));
        }
    } else if (reader_) {
        reader_->tick(now);
        if (reader_->done()) {
            finishRead();
        } else {
            progress_->setMaximum(static_cast<int>(std::max<std::size_t>(reader_->progressTotal(), 1)));
            if (reader_) progress_->setValue(static_cast<int>(reader_->progress()));
        }
    } else {
        timer_->stop();
    }
    ticking_ = false;
}

void FindDevicesDialog::finishSearch()
{
    devices_ = discovery_->devices();
    const std::size_t routed = discovery_->routed();
    const std::size_t refused = discovery_->refused();
    const std::string lastRefusal = discovery_->lastRefusal();
    discovery_.reset();
    timer_->stop();
    endProgress();
    for (const DiscoveredDevice& device : devices_) {
        QString address = uiText(endpointText(device.endpoint));
        QList<QStandardItem*> row = {new QStandardItem(QString::number(device.instance)), new QStandardItem(address),
                                     new QStandardItem(QString::number(device.vendorId)),
                                     new QStandardItem(QString::number(device.maxApdu)),
                                     new QStandardItem(uiText(segmentationName(device.segmentation)))};
        model_->appendRow(row);
    }
    // Columns as wide as their texts, the last one taking the rest.
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->resizeColumnsToContents();
    list_->horizontalHeader()->setStretchLastSection(true);
    status_->setText(
        uiText(formatMessage(searchOutcome(devices_.size(), routed, refused, lastRefusal), session_.strings)));
    if (!devices_.empty()) {
        list_->selectRow(0);
        list_->setFocus();
    }
    emit searchFinished();
}

void FindDevicesDialog::finishRead()
{
    timer_->stop();
    endProgress();
    const std::unique_ptr<ObjectListReader> reader = std::move(reader_);
    if (const auto& failure = reader->failure()) {
        Text said = Text::FindRefused;
        if (failure->kind == ReadFailure::Kind::NoAnswer) said = Text::FindNoAnswer;
        if (failure->kind == ReadFailure::Kind::Garbled) said = Text::FindMalformed;
        services_.prompt.error(this, text(said) + uiText(failure->reason));
        list_->setFocus();
        emit readFinished(false);
        return;
    }
    contents_ = reader->contents();
    if (!contents_.warnings.empty()) {
        QString shown = text(Text::FindWarnings);
        for (std::size_t i = 0; i < std::min(kShownWarnings, contents_.warnings.size()); ++i) {
            shown += '\n' + uiText(contents_.warnings[i]);
        }
        if (contents_.warnings.size() > kShownWarnings) {
            shown += QStringLiteral("\n(+%1)").arg(contents_.warnings.size() - kShownWarnings);
        }
        services_.prompt.warning(this, shown);
    }
    if (contents_.objects.empty()) {
        services_.prompt.error(this, text(Text::FindNoObject));
        emit readFinished(false);
        return;
    }
    emit readFinished(true);
    accept();
}

void FindDevicesDialog::cancelWork()
{
    discovery_.reset();
    reader_.reset();
    timer_->stop();
    endProgress();
}

void FindDevicesDialog::showProgress(const QString& label, int maximum)
{
    progress_->setLabelText(label);
    progress_->setRange(0, maximum);
    progress_->setValue(0);
    progress_->show();
}

void FindDevicesDialog::endProgress()
{
    // reset() would emit nothing, but hide() keeps the canceled signal from coming back here.
    const QSignalBlocker quiet(progress_);
    progress_->reset();
    progress_->hide();
    // The keys come back to this dialog, not to whichever window the system activates next.
    activateWindow();
}

QString FindDevicesDialog::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

} // namespace tessera
