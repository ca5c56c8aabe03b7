#include "ui/update/boot_tcp_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/language/text_entries.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/wait_dialog.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kClientWidth = 350;
constexpr int kClientHeight = 233;
constexpr int kTitleHeight = 69;
constexpr int kButtonPanelHeight = 40;

constexpr std::array<int, 4> kEditLefts = {35, 91, 147, 203};
constexpr int kEditTop = 97;
constexpr int kEditWidth = 41;
constexpr std::array<int, 3> kDotLefts = {83, 139, 195};
constexpr int kDotTop = 105;

constexpr int kButtonHeight = 28;
constexpr int kButtonMinWidth = 90;
constexpr int kButtonGap = 8;
constexpr int kPanelRightMargin = 10;
// The ping result's place beside the Ping button; a wider button pushes it right.
constexpr QPoint kPingResultPlace{151, 163};
constexpr int kPingResultGap = 12;

// The device's hardware code, after "Insert the IP Address of ".
constexpr char kDeviceCode[] = " VH31840";

} // namespace

BootTcpDialog::BootTcpDialog(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), ping_(services.icmpEcho, services.clock)
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    createControls();
    // Checked once; afterwards they keep the user's choice across showings.
    // The update button says what the choice will do.
    for (QCheckBox* box : {cbFirmware_, cbReadFirm_, cbConf_, cbReadConf_}) {
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, &BootTcpDialog::showUpdateCaption);
    }
    enableKeyboardUse(this);
    setLang();
    showPage(false);
}

void BootTcpDialog::createControls()
{
    setFixedSize(kClientWidth, kClientHeight);
    titleBand_ = new TitleBand(uiText(session_.context.swCode), TitleBand::Size::Large, this);
    titleBand_->resize(kClientWidth, kTitleHeight);

    lIpAddress_ = plainLabel(this);
    lIpAddress_->move(16, 75);
    for (std::size_t i = 0; i < eIp_.size(); ++i) {
        eIp_[i] = new QLineEdit(QStringLiteral("0"), this);
        eIp_[i]->setGeometry(kEditLefts[i], kEditTop, kEditWidth, eIp_[i]->sizeHint().height());
        // A changed address has not been pinged: Next waits for the next ping.
        connect(eIp_[i], &QLineEdit::textEdited, this, [this] {
            if (ping_.running() || !eseguiPing_) return;
            eseguiPing_ = false;
            showPingResult({}, palette().color(QPalette::WindowText));
            showDefaultButton();
        });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        eIp_[i]->installEventFilter(this);
        dots_[i] = plainLabel(this, QStringLiteral("."));
        dots_[i]->move(kDotLefts[i], kDotTop);
    }
    lPingCaption_ = plainLabel(this);
    lPingCaption_->move(16, 136);
    btnPing_ = addButton(this, QStyle::SP_DriveNetIcon);
    btnPing_->move(35, 155);

    lPing_ = plainLabel(this);
    lPing_->move(kPingResultPlace);

    lOptions_ = plainLabel(this);
    lOptions_->move(16, 75);
    const auto addBox = [this](int left, int top) {
        auto* box = new QCheckBox(this);
        box->move(left, top);
        return box;
    };
    cbFirmware_ = addBox(36, 96);
    cbReadFirm_ = addBox(56, 119);
    cbConf_ = addBox(36, 142);
    cbReadConf_ = addBox(56, 165);

    pButton_ = new QWidget(this);
    applyWindowBackground(pButton_);
    pButton_->setGeometry(0, kClientHeight - kButtonPanelHeight, kClientWidth, kButtonPanelHeight);
    btnCancel_ = addButton(pButton_, QStyle::SP_DialogCancelButton);
    btnNext_ = addButton(pButton_, QStyle::SP_ArrowRight);
    btnNext_->setLayoutDirection(Qt::RightToLeft); // the glyph on the right
    btnUpdate_ = addButton(pButton_, QStyle::SP_DialogApplyButton);

    connect(btnPing_, &QPushButton::clicked, this, &BootTcpDialog::btnPingClick);
    connect(btnNext_, &QPushButton::clicked, this, &BootTcpDialog::btnNextClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnUpdate_, &QPushButton::clicked, this, &BootTcpDialog::btnUpdateClick);

    setTabOrder(eIp_[0], eIp_[1]);
    setTabOrder(eIp_[1], eIp_[2]);
    setTabOrder(eIp_[2], eIp_[3]);
    setTabOrder(eIp_[3], btnPing_);
    setTabOrder(btnPing_, btnNext_);
    setTabOrder(btnNext_, btnCancel_);
    setTabOrder(btnCancel_, cbFirmware_);
    setTabOrder(cbFirmware_, cbReadFirm_);
    setTabOrder(cbReadFirm_, cbConf_);
    setTabOrder(cbConf_, cbReadConf_);
    setTabOrder(cbReadConf_, btnUpdate_);

    wait_ = new WaitDialog(this);
}

QPushButton* BootTcpDialog::addButton(QWidget* parent, QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(parent);
    button->setIcon(buttonIcon(icon));
    button->setIconSize(QSize(16, 16));
    button->setAutoDefault(false);
    return button;
}

QString BootTcpDialog::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

void BootTcpDialog::setLang()
{
    setWindowTitle(text(Text::UpdateCaption));
    titleBand_->setDescription(text(Text::UpdateCaption));
    lPingCaption_->setText(text(Text::CheckConnection));
    btnPing_->setText(text(Text::PingButton));
    btnCancel_->setText(text(Text::UpdateCancel));
    btnNext_->setText(text(Text::UpdateNext));
    lOptions_->setText(text(Text::UpdateOptions));
    cbFirmware_->setText(text(Text::FirmwareBox));
    cbReadFirm_->setText(text(Text::ReadFirmwareBox));
    cbConf_->setText(text(Text::ConfigurationBox));
    cbReadConf_->setText(text(Text::ReadConfigurationBox));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lPingCaption_, lOptions_, cbFirmware_, cbReadFirm_, cbConf_, cbReadConf_}) {
        widget->adjustSize();
    }
    fitToTitle();
    showUpdateCaption();
}

void BootTcpDialog::fitToTitle()
{
    // The layout is 350 wide; a title that needs more (a translation) widens
    // the window rather than being cut in the title bar.
    const int width = std::max(kClientWidth, widthForTitle(windowTitle()));
    setFixedSize(width, kClientHeight);
    titleBand_->resize(width, kTitleHeight);
    pButton_->setGeometry(0, kClientHeight - kButtonPanelHeight, width, kButtonPanelHeight);
}

void BootTcpDialog::showUpdateCaption()
{
    btnUpdate_->setText(text(executeButtonEntry(updateRequest())));
    placeButtons();
}

void BootTcpDialog::placeButtons()
{
    const auto buttonWidth = [](QPushButton* button) { return std::max(kButtonMinWidth, button->sizeHint().width()); };
    const int top = (kButtonPanelHeight - kButtonHeight) / 2;
    btnPing_->resize(buttonWidth(btnPing_), kButtonHeight);
    const int nextWidth = buttonWidth(btnNext_);
    const int nextLeft = width() - kPanelRightMargin - nextWidth;
    btnNext_->setGeometry(nextLeft, top, nextWidth, kButtonHeight);
    const int cancelWidth = buttonWidth(btnCancel_);
    btnCancel_->setGeometry(nextLeft - kButtonGap - cancelWidth, top, cancelWidth, kButtonHeight);
    btnUpdate_->setGeometry(16, top, buttonWidth(btnUpdate_), kButtonHeight);
    lPing_->move(std::max(kPingResultPlace.x(), btnPing_->geometry().right() + kPingResultGap), kPingResultPlace.y());
}

void BootTcpDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) formShow();
    QDialog::showEvent(event);
}

void BootTcpDialog::hideEvent(QHideEvent* event)
{
    // A ping of a closed window reports to nobody.
    if (!event->spontaneous() && ping_.running()) {
        ping_.cancel();
        btnPing_->setEnabled(true);
        for (QLineEdit* edit : eIp_) edit->setReadOnly(false);
    }
    QDialog::hideEvent(event);
}

bool BootTcpDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The dot of the first three octets moves on to the next and is never typed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QStringLiteral(".")) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (watched != eIp_[i]) continue;
            QLineEdit* next = eIp_[i + 1];
            if (next->isEnabled() && next->isVisible()) next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BootTcpDialog::formShow()
{
    showPage(false);
    showPingResult({}, palette().color(QPalette::WindowText));
    if (const std::optional<OctetTexts> octets = validIp(session_.context.lastIp)) {
        for (std::size_t i = 0; i < eIp_.size(); ++i) eIp_[i]->setText(uiText((*octets)[i]));
    }
    lIpAddress_->setText(text(Text::InsertIpAddress) + QLatin1String(kDeviceCode));
    lIpAddress_->adjustSize();
    eseguiPing_ = false;
    showDefaultButton();
    eIp_[0]->setFocus(Qt::TabFocusReason);
}

void BootTcpDialog::showPage(bool options)
{
    onOptionsPage_ = options;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lIpAddress_, eIp_[0], eIp_[1], eIp_[2], eIp_[3], dots_[0], dots_[1], dots_[2],
                                         lPingCaption_, btnPing_, lPing_, btnCancel_, btnNext_}) {
        widget->setVisible(!options);
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lOptions_, cbFirmware_, cbReadFirm_, cbConf_, cbReadConf_, btnUpdate_}) {
        widget->setVisible(options);
    }
    if (options) cbFirmware_->setFocus(Qt::TabFocusReason);
    showDefaultButton();
}

void BootTcpDialog::showDefaultButton()
{
    // Enter pings until the device answered, then goes on with Next; on the
    // options page it starts what the boxes say.
    QPushButton* chosen = onOptionsPage_ ? btnUpdate_ : eseguiPing_ ? btnNext_ : btnPing_;
    for (QPushButton* button : {btnPing_, btnNext_, btnUpdate_}) button->setDefault(button == chosen);
}

QString BootTcpDialog::host() const
{
    QStringList octets;
    for (const QLineEdit* edit : eIp_) octets.append(edit->text());
    return octets.join('.');
}

void BootTcpDialog::btnPingClick()
{
    if (ping_.running()) return;
    eseguiPing_ = false;
    showDefaultButton();
    // Meanwhile the focus rests in the last octet, never on Next, so a second
    // Space or Enter does nothing.
    focusPark_.park(btnPing_, eIp_[3]);
    btnPing_->setEnabled(false);
    // The address stays as pinged until the answer is in.
    for (QLineEdit* edit : eIp_) edit->setReadOnly(true);
    showPingResult(text(Text::PingRunning), palette().color(QPalette::WindowText));
    ping_.start(host().toStdString(), [this](const PingOutcome& outcome) {
        pingFinished(outcome);
        // A device found leads on to Next; otherwise Ping again.
        focusPark_.giveBack(eseguiPing_ ? btnNext_ : btnPing_);
    });
}

void BootTcpDialog::pingFinished(const PingOutcome& outcome)
{
    btnPing_->setEnabled(true);
    for (QLineEdit* edit : eIp_) edit->setReadOnly(false);
    eseguiPing_ = outcome.kind == PingOutcome::Kind::Found;
    showDefaultButton();
    showPingResult(text(pingResultEntry(outcome.kind)), eseguiPing_ ? kFoundColour : kNotFoundColour);
    lPing_->setToolTip(plainToolTip(uiText(outcome.reason)));
    if (const std::optional<Message> message = pingErrorMessage(outcome)) {
        showMessage(*message);
    }
}

void BootTcpDialog::showPingResult(const QString& result, const QColor& colour)
{
    QPalette palette = lPing_->palette();
    palette.setColor(QPalette::WindowText, colour);
    lPing_->setPalette(palette);
    lPing_->setText(result);
    lPing_->setToolTip({});
    lPing_->adjustSize();
}

void BootTcpDialog::btnNextClick()
{
    if (!eseguiPing_) {
        services_.prompt.error(this, text(Text::DeviceNotInNetwork));
        return;
    }
    showPage(true);
    session_.context.lastIp = host().toStdString();
}

UpdateRequest BootTcpDialog::updateRequest() const
{
    UpdateRequest request;
    for (std::size_t i = 0; i < eIp_.size(); ++i) request.octets[i] = eIp_[i]->text().toStdString();
    request.writeFirmware = cbFirmware_->isChecked();
    request.readFirmware = cbReadFirm_->isChecked();
    request.writeConfiguration = cbConf_->isChecked();
    request.readConfiguration = cbReadConf_->isChecked();
    if (handOver_) {
        request.bankType = handOver_->bankType;
        request.masterDir = handOver_->masterDir;
        request.confDir = handOver_->confDir;
    }
    return request;
}

void BootTcpDialog::btnUpdateClick()
{
    // Only Update Device opens this window, and it always hands over its banks.
    if (!handOver_ || updateRunning_) return;
    const UpdateRequest request = updateRequest();
    for (const std::optional<Message>& refusal : {updateRefusal(request), missingFirmwareImage(request)}) {
        if (refusal) {
            showMessage(*refusal);
            return;
        }
    }
    const ProgramRun run = updateProgramRun(session_.context.exeDir, request);
    runningProgram_ = run.program;
    // One update program at a time talks to the converter: Execute waits
    // with the window until this one has ended.
    updateRunning_ = true;
    focusPark_.park(btnUpdate_, this);
    btnUpdate_->setEnabled(false);
    wait_->begin(windowTitle(), text(Text::UpdateProgramRunning));
    services_.programRunner.start(run, [this](const ProgramEvent& event) { programEvent(event); });
}

void BootTcpDialog::programEvent(const ProgramEvent& event)
{
    switch (event.kind) {
    case ProgramEvent::Kind::Started:
        return;
    case ProgramEvent::Kind::StillRunning:
        // The note stays: stopping the program now could leave the converter without firmware.
        wait_->setText(text(Text::UpdateStillRunning));
        return;
    case ProgramEvent::Kind::FailedToStart:
    case ProgramEvent::Kind::Finished:
        break;
    }
    // The window is the user's again, on its options page.
    wait_->end();
    updateRunning_ = false;
    btnUpdate_->setEnabled(true);
    focusPark_.giveBack();
    if (event.kind == ProgramEvent::Kind::FailedToStart) {
        showMessage(updateProgramNotStarted(runningProgram_, event.reason));
    } else if (const std::optional<Message> ended = updateProgramEnd(event.exitCode, event.crashed)) {
        showMessage(*ended);
    }
}

void BootTcpDialog::showMessage(const Message& message)
{
    services_.prompt.error(this, uiText(formatMessage(message, session_.strings)));
}

void BootTcpDialog::reject()
{
    if (updateRunning_) return;
    QDialog::reject();
}

} // namespace tessera
