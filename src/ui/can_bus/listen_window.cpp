#include "ui/can_bus/listen_window.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "core/can_bus/bus_text.h"
#include "core/can_bus/candump_log.h"
#include "core/can_bus/seen_frame_rows.h"
#include "core/language/io_error_text.h"
#include "core/language/plural_forms.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/settings/par_gen_fields.h"
#include "ui/can/frames_window.h"
#include "ui/can_bus/heard_frames_model.h"
#include "ui/widgets/accelerators.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kClientWidth = 1000;
constexpr int kClientHeight = 560;
// At most ten drawings a second, whatever the bus carries.
constexpr int kRefreshMs = 100;
constexpr HeardColumn kNotHeardColumns[] = {HeardColumn::Identifier, HeardColumn::Format, HeardColumn::Dlc,
                                            HeardColumn::Meaning, HeardColumn::Memory};

// The interface's name as a log keeps it: candump's names are single words
// of letters, digits, "_", "-" and "."; a URL or a name with blanks is "can0".
std::string logInterfaceName(const QString& name)
{
    if (name.isEmpty() || name.size() > 32) return "can0";
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '_' && c != '-' && c != '.') return "can0";
    }
    return name.toStdString();
}

QTableView* listView(QWidget* parent, QAbstractItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return view;
}

// The widths of the short columns, from their title and their longest text.
void setColumnWidths(QTableView* view, const QList<HeardColumn>& columns, const StringTable& strings)
{
    const QFontMetrics metrics = view->fontMetrics();
    for (int section = 0; section < columns.size(); ++section) {
        QString sample;
        switch (columns[section]) {
        case HeardColumn::Identifier:
            sample = QStringLiteral("0x18FF5001");
            break;
        case HeardColumn::Format:
            sample = QStringLiteral("29-bit");
            break;
        case HeardColumn::Dlc:
            sample = QStringLiteral("8*");
            break;
        case HeardColumn::Count:
            sample = QStringLiteral("1000000");
            break;
        case HeardColumn::Period:
            sample = QStringLiteral("100000.0");
            break;
        case HeardColumn::Data:
            sample = QStringLiteral("00 11 22 33 44 55 66 77");
            break;
        case HeardColumn::Meaning:
            sample = QStringLiteral("receive row 512, Dimension in the row: 8");
            break;
        case HeardColumn::Memory:
            continue;
        }
        const int width = std::max(metrics.horizontalAdvance(sample),
                                   metrics.horizontalAdvance(heardColumnTitle(columns[section], strings))) +
                          24;
        view->setColumnWidth(section, width);
    }
}

} // namespace

ListenWindow::ListenWindow(Session& session, Services& services, FramesWindow& receiveFrames, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), receiveFrames_(receiveFrames)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));

    auto* bus = new QWidget(this);
    lPlugin_ = new QLabel(bus);
    plugin_ = new QComboBox(bus);
    plugin_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lPlugin_->setBuddy(plugin_);
    lInterface_ = new QLabel(bus);
    interface_ = new QComboBox(bus);
    interface_->setEditable(true);
    interface_->setInsertPolicy(QComboBox::NoInsert);
    lInterface_->setBuddy(interface_);
    lBitRate_ = new QLabel(bus);
    bitRate_ = new QComboBox(bus);
    for (std::size_t i = 0; i < kCanBaudItems.size(); ++i) {
        bitRate_->addItem(QString::fromUtf8(kCanBaudItems[i].data(), static_cast<int>(kCanBaudItems[i].size())),
                          kCanBaudRates[i]);
    }
    lBitRate_->setBuddy(bitRate_);
    btnConnect_ = new QPushButton(bus);
    auto* grid = new QGridLayout(bus);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(lPlugin_, 0, 0);
    grid->addWidget(plugin_, 0, 1);
    grid->addWidget(lInterface_, 0, 2);
    grid->addWidget(interface_, 0, 3);
    grid->addWidget(lBitRate_, 0, 4);
    grid->addWidget(bitRate_, 0, 5);
    grid->addWidget(btnConnect_, 0, 6);
    grid->setColumnStretch(3, 1);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    lHeard_ = new QLabel(this);
    heardModel_ = new HeardFramesModel(statistics_, decoding_, session_.strings, this);
    heard_ = listView(this, heardModel_);
    heard_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lHeard_->setBuddy(heard_);
    lNotHeard_ = new QLabel(this);
    notHeardModel_ = new QStandardItemModel(0, static_cast<int>(std::size(kNotHeardColumns)), this);
    notHeard_ = listView(this, notHeardModel_);
    notHeard_->setSelectionMode(QAbstractItemView::SingleSelection);
    notHeard_->setMinimumHeight(notHeard_->verticalHeader()->defaultSectionSize() * 3 + 8);
    notHeard_->setMaximumHeight(notHeard_->verticalHeader()->defaultSectionSize() * 5 + 8);
    lNotHeard_->setBuddy(notHeard_);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnPause_ = new QPushButton(this);
    btnClear_ = new QPushButton(this);
    btnOpenLog_ = new QPushButton(this);
    btnSaveLog_ = new QPushButton(this);
    btnAdd_ = new QPushButton(this);
    btnClose_ = new QPushButton(this);
    for (QPushButton* button : {btnConnect_, btnPause_, btnClear_, btnOpenLog_, btnSaveLog_, btnAdd_, btnClose_})
        button->setAutoDefault(false);
    layOutDialog(this, titleBand_, {bus, note_, lHeard_, heard_, lNotHeard_, notHeard_, status_}, heard_,
                 {btnAdd_, btnPause_, btnClear_, btnOpenLog_, btnSaveLog_, btnClose_}, ButtonRows::AsTheWidthAllows);
    const QList<QWidget*> order = {plugin_, interface_, bitRate_,  btnConnect_, heard_,      notHeard_,
                                   btnAdd_, btnPause_,  btnClear_, btnOpenLog_, btnSaveLog_, btnClose_};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &ListenWindow::refresh);
    connect(plugin_, &QComboBox::currentIndexChanged, this, &ListenWindow::pluginChosen);
    connect(btnConnect_, &QPushButton::clicked, this, &ListenWindow::btnConnectClick);
    connect(btnPause_, &QPushButton::clicked, this, &ListenWindow::btnPauseClick);
    connect(btnClear_, &QPushButton::clicked, this, &ListenWindow::btnClearClick);
    connect(btnOpenLog_, &QPushButton::clicked, this, &ListenWindow::btnOpenLogClick);
    connect(btnSaveLog_, &QPushButton::clicked, this, &ListenWindow::btnSaveLogClick);
    connect(btnAdd_, &QPushButton::clicked, this, &ListenWindow::btnAddClick);
    connect(btnClose_, &QPushButton::clicked, this, &ListenWindow::reject);
    // Enter in the interface's name connects. Queued: the key would go on to the dialog's buttons.
    connect(interface_->lineEdit(), &QLineEdit::returnPressed, this, &ListenWindow::btnConnectClick,
            Qt::QueuedConnection);

    resize(kClientWidth, kClientHeight);
    enableKeyboardUse(this);
    setLang();
}

ListenWindow::~ListenWindow()
{
    disconnectBus();
}

QString ListenWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

void ListenWindow::setLang()
{
    setWindowTitle(text(Text::ListenCaption));
    titleBand_->setDescription(text(Text::ListenDescription));
    lPlugin_->setText(text(Text::ListenPluginLabel));
    lInterface_->setText(text(Text::ListenInterfaceLabel));
    interface_->setToolTip(plainToolTip(text(Text::ListenInterfaceHint)));
    lBitRate_->setText(text(Text::ListenBitRateLabel));
    lHeard_->setText(text(Text::ListenSeenLabel));
    lNotHeard_->setText(text(Text::ListenNotSeenLabel));
    btnOpenLog_->setText(text(Text::ListenOpenLog));
    btnSaveLog_->setText(text(Text::ListenSaveLog));
    btnClear_->setText(text(Text::ListenClear));
    btnAdd_->setText(text(Text::ListenAddReceive));
    btnAdd_->setToolTip(plainToolTip(text(Text::ListenAddHint)));
    btnClose_->setText(text(Text::ListenClose));
    QStringList titles;
    for (const HeardColumn column : kNotHeardColumns) titles.append(heardColumnTitle(column, session_.strings));
    notHeardModel_->setHorizontalHeaderLabels(titles);
    emit heardModel_->headerDataChanged(Qt::Horizontal, 0, heardModel_->columnCount() - 1);
    setColumnWidths(heard_,
                    {HeardColumn::Identifier, HeardColumn::Format, HeardColumn::Dlc, HeardColumn::Count,
                     HeardColumn::Period, HeardColumn::Data, HeardColumn::Meaning},
                    session_.strings);
    setColumnWidths(notHeard_, QList<HeardColumn>(std::begin(kNotHeardColumns), std::end(kNotHeardColumns)),
                    session_.strings);
    showButtons();
    showStatus();
}

void ListenWindow::showEvent(QShowEvent* event)
{
    formShow();
    QDialog::showEvent(event);
}

void ListenWindow::formShow()
{
    disconnectBus();
    clearFrames();
    source_ = Source::None;
    sourceName_.clear();
    readConfiguration();
    bitRate_->setCurrentIndex(static_cast<int>(std::min(bitRateIndex_, kCanBaudRates.size() - 1)));
    const QString chosen = plugin_->currentText();
    {
        const QSignalBlocker blocker(plugin_);
        plugin_->clear();
        plugin_->addItems(services_.canBuses.plugins());
        // Linux interfaces first: they are what a technician's laptop has.
        const int socketCan = plugin_->findText(QStringLiteral("socketcan"));
        const int again = plugin_->findText(chosen);
        plugin_->setCurrentIndex(again >= 0 ? again : std::max(socketCan, 0));
    }
    pluginChosen();
    timer_->start();
    refresh();
    plugin_->setFocus(Qt::OtherFocusReason);
}

void ListenWindow::done(int result)
{
    disconnectBus();
    timer_->stop();
    QDialog::done(result);
}

void ListenWindow::readConfiguration()
{
    BusDecodingRead read = readBusDecoding(session_.context.editedFiles());
    decoding_ = std::move(read.decoding);
    bitRateIndex_ = read.bitRateIndex;
    problem_ = read.error
                   ? text(Text::ListenConfigurationUnreadable) + uiText(formatIoError(*read.error, session_.strings))
                   : QString();
    // Every line means something else now.
    shownGeneration_ = ~std::uint64_t{0};
    shownNotHeard_.assign(1, ~std::uint32_t{0});
}

void ListenWindow::pluginChosen()
{
    const QString plugin = plugin_->currentText();
    const QString typed = interface_->currentText();
    interface_->clear();
    if (!plugin.isEmpty()) {
        for (const CanInterface& listed : services_.canBuses.interfaces(plugin)) {
            interface_->addItem(listed.name);
            interface_->setItemData(interface_->count() - 1, listed.description, Qt::ToolTipRole);
        }
    }
    if (interface_->count() == 0) interface_->setEditText(typed);
    const bool sets = !plugin.isEmpty() && services_.canBuses.setsBitRate(plugin);
    bitRate_->setEnabled(sets && !listening());
    bitRate_->setToolTip(plainToolTip(text(sets ? Text::ListenBitRateHint : Text::ListenSocketCanBitRate)));
    showButtons();
}

void ListenWindow::btnConnectClick()
{
    if (listening()) {
        disconnectBus();
        showButtons();
        showStatus();
        return;
    }
    const QString plugin = plugin_->currentText();
    const QString name = interface_->currentText().trimmed();
    if (plugin.isEmpty()) return;
    std::unique_ptr<WindowCanBus> bus = services_.canBuses.create();
    connect(bus.get(), &WindowCanBus::framesReceived, this, &ListenWindow::takeFrames);
    connect(bus.get(), &WindowCanBus::failed, this, &ListenWindow::busFailed);
    const std::uint32_t rate = services_.canBuses.setsBitRate(plugin) ? bitRate_->currentData().toUInt() : 0;
    QString reason;
    if (!bus->open(plugin, name, rate, reason)) {
        services_.prompt.error(this, text(Text::ListenCannotOpen) + reason);
        interface_->setFocus();
        return;
    }
    bus_ = std::move(bus);
    // Listening begins: what a log or an earlier connection showed goes.
    clearFrames();
    recording_.interfaceIndex(logInterfaceName(name));
    source_ = Source::Bus;
    sourceName_ = name;
    paused_ = false;
    problem_.clear();
    showButtons();
    refresh();
    heard_->setFocus();
}

void ListenWindow::disconnectBus()
{
    if (!bus_) return;
    bus_->disconnect(this);
    bus_->close();
    bus_.reset();
    paused_ = false;
}

void ListenWindow::busFailed(const QString& reason)
{
    problem_ = text(Text::ListenDeviceError) + reason;
    showStatus();
}

void ListenWindow::takeFrames(const ReceivedFrames& received)
{
    if (paused_ || source_ != Source::Bus) return;
    for (CanFrame frame : received.frames) {
        // One interface a connection: the first name of the recording.
        frame.interface = 0;
        statistics_.add(frame);
        recording_.add(frame);
    }
    canFdFrames_ += received.canFdFrames;
    errorFrames_ += received.errorFrames;
}

void ListenWindow::clearFrames()
{
    statistics_.clear();
    recording_.clear();
    canFdFrames_ = 0;
    errorFrames_ = 0;
    if (source_ == Source::Bus) recording_.interfaceIndex(logInterfaceName(sourceName_));
}

void ListenWindow::btnPauseClick()
{
    if (!listening()) return;
    paused_ = !paused_;
    showButtons();
    showStatus();
}

void ListenWindow::btnClearClick()
{
    clearFrames();
    refresh();
}

void ListenWindow::refresh()
{
    const std::uint64_t generation = statistics_.generation() + canFdFrames_ + errorFrames_;
    if (generation == shownGeneration_) return;
    shownGeneration_ = generation;
    heardModel_->refresh();
    refreshNotHeard();
    showStatus();
}

void ListenWindow::refreshNotHeard()
{
    std::vector<std::uint32_t> notHeard = decoding_.notSeen(statistics_);
    if (notHeard == shownNotHeard_) return;
    shownNotHeard_ = std::move(notHeard);
    notHeardModel_->setRowCount(0);
    for (const std::uint32_t index : shownNotHeard_) {
        const ConfiguredFrame& frame = decoding_.frames()[index];
        QList<QStandardItem*> items;
        for (const HeardColumn column : kNotHeardColumns) {
            QString cell;
            switch (column) {
            case HeardColumn::Identifier:
                cell = uiText(canIdentifierText(frame.key.identifier, frame.key.extended));
                break;
            case HeardColumn::Format:
                cell = uiText(frameFormatText(frame.key.extended, session_.strings));
                break;
            case HeardColumn::Dlc:
                cell = QString::number(frame.length);
                break;
            case HeardColumn::Meaning:
                cell = uiText(frameMeaningText(decoding_, frame.key, frame.length, session_.strings));
                if (!frame.mnemonic.empty()) cell += QStringLiteral(" (") + uiText(frame.mnemonic) + ')';
                break;
            case HeardColumn::Memory:
                cell = uiText(frameMemoryText(decoding_, frame.key, session_.strings));
                break;
            default:
                break;
            }
            auto* item = new QStandardItem(cell);
            item->setToolTip(cell);
            items.append(item);
        }
        notHeardModel_->appendRow(items);
    }
}

void ListenWindow::showStatus()
{
    QString line;
    const QString counts = uiText(frameCountsText(statistics_, canFdFrames_, errorFrames_, session_.strings));
    switch (source_) {
    case Source::None:
        line = text(Text::StatusNotListening);
        break;
    case Source::Bus:
        line = (paused_ ? text(Text::StatusPaused) : QString()) + text(Text::StatusListening) + sourceName_ + " - " +
               counts;
        break;
    case Source::Log:
        line = text(Text::StatusLog) + sourceName_ + " - " + counts;
        if (recording_.interfaces().size() > 1) {
            QStringList names;
            for (const std::string& name : recording_.interfaces()) names.append(uiText(name));
            line += '\n' + text(Text::ListenSeveralInterfaces) + names.join(", ");
        }
        break;
    }
    if (!problem_.isEmpty()) line += '\n' + problem_;
    status_->setText(line);
}

void ListenWindow::showButtons()
{
    const bool open = listening();
    const bool plugins = plugin_->count() > 0;
    btnConnect_->setText(text(open ? Text::ListenDisconnect : Text::ListenConnect));
    btnConnect_->setEnabled(plugins);
    btnPause_->setText(text(paused_ ? Text::ListenResume : Text::ListenPause));
    btnPause_->setEnabled(open);
    plugin_->setEnabled(!open && plugins);
    interface_->setEnabled(!open && plugins);
    const QString plugin = plugin_->currentText();
    bitRate_->setEnabled(!open && !plugin.isEmpty() && services_.canBuses.setsBitRate(plugin));
    note_->setText(text(Text::ListenOnlyNote) + (plugins ? QString() : ' ' + text(Text::ListenNoPlugin)));
}

bool ListenWindow::openLog(const std::filesystem::path& file)
{
    disconnectBus();
    source_ = Source::None;
    clearFrames();
    const CandumpLogRead read = readCandumpLog(file, [this](const CanFrame& frame) {
        statistics_.add(frame);
        recording_.add(frame);
    });
    QString why;
    if (read.error) {
        why = text(Text::ListenLogUnreadable) + uiText(formatIoError(*read.error, session_.strings));
    } else if (read.noFrameLine()) {
        why = text(Text::ListenLogUnreadable) + text(Text::ListenNotALog);
    }
    if (!why.isEmpty()) {
        clearFrames();
        showButtons();
        refresh();
        services_.prompt.error(this, why);
        return false;
    }
    recording_.setInterfaces(read.interfaces);
    canFdFrames_ = read.canFdFrames;
    errorFrames_ = read.errorFrames;
    source_ = Source::Log;
    sourceName_ = uiText(utf8FromPath(file.filename()));
    problem_.clear();
    showButtons();
    refresh();
    if (read.refusedLines > 0) services_.prompt.warning(this, uiText(refusedLinesText(read, session_.strings)));
    return true;
}

void ListenWindow::btnOpenLogClick()
{
    const QString chosen = services_.fileDialogs.openFile(
        this, text(Text::ListenOpenTitle), uiText(utf8FromPath(session_.context.confDir)),
        text(Text::ListenLogFiles) + ";;" + text(Text::ListenAllFiles));
    if (!chosen.isEmpty()) openLog(pathFromUtf8(chosen.toStdString()));
    heard_->setFocus();
}

void ListenWindow::btnSaveLogClick()
{
    if (recording_.empty()) {
        services_.prompt.error(this, text(Text::ListenNothingToSave));
        return;
    }
    // candump's own name for its logs: candump-2027-01-04_154300.log.
    const QString name = QStringLiteral("candump-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + ".log";
    const QString suggested = uiText(utf8FromPath(session_.context.confDir / pathFromUtf8(name.toStdString())));
    const QString chosen = services_.fileDialogs.saveFile(
        this, text(Text::ListenSaveTitle), suggested, text(Text::ListenLogFiles) + ";;" + text(Text::ListenAllFiles));
    heard_->setFocus();
    if (chosen.isEmpty()) return;
    if (const IoResult saved = writeCandumpLog(pathFromUtf8(chosen.toStdString()), recording_); !saved) {
        services_.prompt.error(this,
                               text(Text::ListenSaveFailed) + uiText(formatIoError(saved.error(), session_.strings)));
        return;
    }
    if (recording_.dropped() > 0)
        services_.prompt.warning(this, uiText(countText(session_.strings, recording_.dropped(), Text::ListenDropped)));
}

std::vector<const IdentifierSeen*> ListenWindow::chosenLines() const
{
    std::vector<const IdentifierSeen*> chosen;
    QModelIndexList rows = heard_->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& row : rows) {
        const auto at = static_cast<std::size_t>(row.row());
        if (at < statistics_.identifiers().size()) chosen.push_back(&statistics_.identifiers()[at]);
    }
    return chosen;
}

void ListenWindow::btnAddClick()
{
    const std::string mnemonic = session_.strings.text(Text::SeenOnTheBus);
    std::vector<ImportedRow> rows;
    QStringList noData;
    for (const IdentifierSeen* seen : chosenLines()) {
        if (!decoding_.framesOf(seen->key).empty()) continue;
        if (std::optional<ImportedRow> row = seenFrameRow(*seen, mnemonic, rows.size())) {
            rows.push_back(std::move(*row));
        } else {
            noData.append(uiText(canIdentifierText(seen->key.identifier, seen->key.extended)));
        }
    }
    if (rows.empty() && noData.isEmpty()) {
        services_.prompt.error(this, text(Text::ListenChooseUnconfigured));
        heard_->setFocus();
        return;
    }
    if (!noData.isEmpty()) services_.prompt.warning(this, text(Text::ListenNoDataBytes) + noData.join(", "));
    if (rows.empty()) {
        heard_->setFocus();
        return;
    }
    receiveFrames_.addAtShowing(std::move(rows), withoutAccelerator(text(Text::ListenAddReceive)));
    receiveFrames_.exec();
    // What OK stored is what the lines are now.
    readConfiguration();
    refresh();
    activateWindow();
    heard_->setFocus();
}

} // namespace tessera
