#include "ui/bacnet/plant_check_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/bacnet/request_file.h"
#include "core/image/bank_compiler.h"
#include "core/language/io_error_text.h"
#include "core/language/plural_forms.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map_text.h"
#include "ui/platform/udp_ports.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"
#include "ui/widgets/work_progress.h"

namespace tessera {
namespace {

constexpr int kTickMs = 50;
constexpr int kResultColumn = 2;

} // namespace

PlantCheckDialog::PlantCheckDialog(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services)
{
    titleBand_ = setUpResizableDialog(this, uiText(session_.context.swCode));
    description_ = new QLabel(this);
    description_->setWordWrap(true);

    auto* map = new QWidget(this);
    lAddressMap_ = new QLabel(map);
    addressMap_ = new QLineEdit(map);
    lAddressMap_->setBuddy(addressMap_);
    btnCheck_ = new QPushButton(map);
    auto* mapRow = new QHBoxLayout(map);
    mapRow->setContentsMargins(0, 0, 0, 0);
    mapRow->addWidget(lAddressMap_);
    mapRow->addWidget(addressMap_, 1);
    mapRow->addWidget(btnCheck_);

    model_ = new QStandardItemModel(0, 3, this);
    results_ = new QTableView(this);
    results_->setModel(model_);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setTabKeyNavigation(false);
    results_->verticalHeader()->hide();
    results_->horizontalHeader()->setStretchLastSection(true);
    problems_ = new QListWidget(this);
    problems_->setMaximumHeight(140);
    summary_ = new QLabel(this);
    summary_->setWordWrap(true);

    btnHide_ = new QPushButton(this);
    btnClose_ = new QPushButton(this);
    for (QPushButton* button : {btnCheck_, btnHide_, btnClose_}) button->setAutoDefault(false);
    btnCheck_->setDefault(true);
    layOutDialog(this, titleBand_, {description_, map, results_, summary_, problems_}, results_, {btnHide_, btnClose_});

    progress_ = createWorkProgress(this, [this] { cancelWork(); });
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &PlantCheckDialog::onTick);

    connect(btnCheck_, &QPushButton::clicked, this, &PlantCheckDialog::btnCheckClick);
    connect(btnHide_, &QPushButton::clicked, this, &PlantCheckDialog::btnHideClick);
    connect(btnClose_, &QPushButton::clicked, this, &PlantCheckDialog::reject);
    // Enter in the address map checks; queued, so the key does not reach the progress dialog's Cancel.
    connect(addressMap_, &QLineEdit::returnPressed, this, &PlantCheckDialog::btnCheckClick, Qt::QueuedConnection);
    // A problem chosen names its row, and its line among the results is shown.
    connect(problems_, &QListWidget::currentRowChanged, this, &PlantCheckDialog::chooseProblem);
    // Clicked again after the window's selection moved: chosen again.
    connect(problems_, &QListWidget::itemClicked, this, [this] { chooseProblem(problems_->currentRow()); });

    setMinimumSize(640, 420);
    resize(900, 520);
    enableKeyboardUse(this);
    setLang();
    showResults(false);
}

PlantCheckDialog::~PlantCheckDialog() = default;

void PlantCheckDialog::setLang()
{
    setWindowTitle(text(Text::VerifyCaption));
    titleBand_->setDescription(text(Text::VerifyCaption));
    description_->setText(text(Text::VerifyDescription));
    lAddressMap_->setText(text(Text::VerifyMapLabel));
    addressMap_->setPlaceholderText(text(Text::VerifyMapHint));
    addressMap_->setToolTip(plainToolTip(text(Text::VerifyMapHint)));
    btnCheck_->setText(text(Text::VerifyStart));
    btnHide_->setText(text(Text::VerifyHide));
    btnClose_->setText(text(Text::FindClose));
    progress_->setCancelButtonText(text(Text::VerifyCancel));
    progress_->setWindowTitle(text(Text::VerifyCaption));
    model_->setHorizontalHeaderLabels(
        {text(Text::ListRow), text(Text::VerifyRequestTitle), text(Text::VerifyColumnTitle)});
}

void PlantCheckDialog::setTables(int bacnetType, const TextTable* read, const TextTable* write)
{
    bacnetType_ = bacnetType;
    read_ = read;
    write_ = write;
}

void PlantCheckDialog::setRequestTimeout(std::chrono::milliseconds timeout)
{
    timeout_ = timeout;
}

bool PlantCheckDialog::resultsShown() const
{
    return !results_->isHidden();
}

void PlantCheckDialog::btnCheckClick()
{
    if (busy() || !read_ || !write_) return;
    const auto map = parseAddressMap(addressMap_->text().toStdString());
    if (const auto* reason = std::get_if<std::string>(&map)) {
        services_.prompt.error(this, text(Text::VerifyMapWrong) + uiText(*reason));
        addressMap_->setFocus();
        return;
    }
    const PlantTablesRead tables = plantTables(session_.context.editedFiles(), bacnetType_, *read_, *write_);
    if (tables.error) {
        services_.prompt.error(this,
                               text(Text::VerifyCannotStart) + uiText(formatIoError(*tables.error, session_.strings)));
        return;
    }
    requests_ = plantRequests(*tables.tables, std::get<std::vector<AddressMapEntry>>(map));
    if (requests_.empty()) {
        services_.prompt.information(this, text(Text::VerifyNothingToAsk));
        return;
    }
    questions_ = plantQuestions(requests_);
    socket_ = services_.udpPorts.create();
    connect(socket_.get(), &WindowUdpPort::datagramReceived, this, &PlantCheckDialog::onDatagram);
    std::string reason;
    if (!socket_->open(0, reason)) {
        socket_.reset();
        services_.prompt.error(this, text(Text::VerifyCannotStart) + uiText(reason));
        return;
    }
    PlantCheck::Options options;
    options.timeout = timeout_;
    check_ = std::make_unique<PlantCheck>(*socket_, questions_.questions, options);
    progress_->setLabelText(text(Text::VerifyAsking));
    progress_->setRange(0, static_cast<int>(std::max<std::size_t>(check_->total(), 1)));
    progress_->setValue(0);
    progress_->show();
    check_->start(services_.clock.now());
    timer_->start();
    // Nothing to wait for: every request was refused before it was asked.
    onTick();
}

void PlantCheckDialog::onDatagram(const UdpEndpoint& from, const QByteArray& bytes)
{
    if (!check_) return;
    const auto data =
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    check_->receive(from, data, services_.clock.now());
}

void PlantCheckDialog::onTick()
{
    // The modal progress dialog serves the event loop while its value is set: Cancel may end the check meanwhile.
    if (ticking_) return;
    ticking_ = true;
    if (check_) {
        check_->tick(services_.clock.now());
        if (check_->done()) {
            finishCheck();
        } else {
            progress_->setValue(static_cast<int>(check_->progress()));
        }
    } else {
        timer_->stop();
    }
    ticking_ = false;
}

void PlantCheckDialog::finishCheck()
{
    timer_->stop();
    const std::vector<PlantAnswer> answers = check_->answers();
    check_.reset();
    socket_.reset();
    endProgress();
    const std::vector<PlantFinding> findings = plantFindings(requests_, questions_, answers);
    const StringTable& strings = session_.strings;
    model_->removeRows(0, model_->rowCount());
    // Filled without choosing: the user chooses a problem.
    problems_->blockSignals(true);
    problems_->clear();
    problemRequest_.clear();
    rowResults_.clear();
    for (std::size_t k = 0; k < requests_.size(); ++k) {
        const PlantRequest& request = requests_[k];
        const QString cell = uiText(plantResultCell(request, findings[k], strings));
        auto* result = new QStandardItem(cell);
        const std::vector<Message> problems = plantProblems(request, findings[k]);
        if (!problems.empty()) result->setForeground(kResultProblemRed);
        rowResults_.push_back({request.table, request.row, cell, !problems.empty()});
        model_->appendRow({new QStandardItem(uiText(storedRowName({request.table, request.row}, strings))),
                           new QStandardItem(uiText(request.label)), result});
        for (const Message& problem : problems) {
            problems_->addItem(uiText(plantProblemLine(request, problem, strings)));
            problemRequest_.push_back(k);
        }
    }
    results_->horizontalHeader()->setStretchLastSection(false);
    results_->resizeColumnsToContents();
    results_->horizontalHeader()->setStretchLastSection(true);
    const std::size_t count = problemRequest_.size();
    summary_->setText(count == 0 ? text(Text::VerifyNoProblem)
                                 : uiText(countText(strings, count, Text::VerifyProblems)));
    problems_->setCurrentRow(-1);
    problems_->blockSignals(false);
    showResults(true);
    if (count > 0) {
        problems_->setFocus();
    } else {
        results_->setFocus();
    }
    emit checkFinished();
}

void PlantCheckDialog::chooseProblem(int line)
{
    if (line < 0 || static_cast<std::size_t>(line) >= problemRequest_.size()) return;
    const std::size_t k = problemRequest_[static_cast<std::size_t>(line)];
    // Chosen by the focus coming in, too: shown as chosen.
    problems_->item(line)->setSelected(true);
    results_->selectRow(static_cast<int>(k));
    emit rowChosen(requests_[k].table, requests_[k].row);
}

void PlantCheckDialog::btnHideClick()
{
    forgetResults();
    addressMap_->setFocus();
    emit resultsHidden();
}

void PlantCheckDialog::forgetResults()
{
    cancelWork();
    model_->removeRows(0, model_->rowCount());
    problems_->clear();
    problemRequest_.clear();
    rowResults_.clear();
    showResults(false);
}

void PlantCheckDialog::showResults(bool shown)
{
    // The results column is there only while there are results to show.
    results_->setColumnHidden(kResultColumn, !shown);
    results_->setVisible(shown);
    problems_->setVisible(shown && !problemRequest_.empty());
    summary_->setVisible(shown);
    btnHide_->setEnabled(shown);
}

void PlantCheckDialog::cancelWork()
{
    check_.reset();
    socket_.reset();
    timer_->stop();
    endProgress();
}

void PlantCheckDialog::endProgress()
{
    endWorkProgress(progress_, this);
}

QString PlantCheckDialog::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

} // namespace tessera
