#include "ui/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "core/language/text_entries.h"
#include "core/options/version_check.h"
#include "core/projects/example_configurations.h"
#include "core/session/startup.h"
#include "core/update/update_device.h"
#include "ui/app/about_dialog.h"
#include "ui/app/report_writer.h"
#include "ui/projects/new_project_dialog.h"
#include "ui/projects/open_conf_dialog.h"
#include "ui/update/boot_tcp_dialog.h"
#include "ui/widgets/accelerators.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kClientWidth = 694;
constexpr int kStepButtonWidth = 170;
constexpr int kStepButtonHeight = 36;
constexpr int kFirstStepLabelTop = 128;
constexpr int kStepPitch = 44;
// The Memory Map button stands right-aligned with the maker's host below it.
constexpr int kMemoryMapLeft = 10 + 674 - kStepButtonWidth;
constexpr int kListenLeft = kMemoryMapLeft - 8 - kStepButtonWidth;
// A step's buttons stand this far above its label.
constexpr int kButtonAboveLabel = 16;

int stepLabelTop(int step)
{
    return kFirstStepLabelTop + (step - 1) * kStepPitch;
}

int stepButtonTop(int step)
{
    return stepLabelTop(step) - kButtonAboveLabel;
}

} // namespace

MainWindow::MainWindow(Session& session, Services& services, QWidget* parent)
    : QWidget(parent), session_(session), services_(services)
{
    createControls();
    // A language file that cannot be read leaves the English texts; the user
    // is told why once the window is up.
    if (session_.languageError) {
        const QString message = uiText(formatIoError(*session_.languageError));
        QMetaObject::invokeMethod(
            this, [this, message] { services_.prompt.error(this, message); }, Qt::QueuedConnection);
    }
    // On the first run the shipped examples are offered once the window is up.
    if (offerExamples(session_.firstRun, session_.context.projectsDir, examplesDir(session_.context.exeDir))) {
        QMetaObject::invokeMethod(
            this, [this] { offerExampleConfigurations(); }, Qt::QueuedConnection);
    }
    setWindowTitle(QString::fromStdString(session_.context.windowTitle));
    enableKeyboardUse(this);
    titleBand_->setDescription(uiText(session_.context.swDesc));
    setLang();
    setVersionCheckTimer(session_.context.versionCheckEnabled());
}

void MainWindow::createControls()
{
    applyWindowBackground(this);
    // A fixed window with only the close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    const int createBinTop = stepButtonTop(6);
    setFixedSize(kClientWidth, createBinTop + 152);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    // The software code at 16,8 and its description at 16,42; the controls
    // created later stand above it.
    titleBand_ = new TitleBand(uiText(session_.context.swCode), TitleBand::Size::Large, this);

    llUpdate_ = new QLabel(this);
    llUpdate_->move(208, 19);
    llUpdate_->setTextFormat(Qt::RichText);
    llUpdate_->setOpenExternalLinks(false);
    llUpdate_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(llUpdate_, &QLabel::linkActivated, this,
            [this](const QString& link) { services_.urlOpener.open(QUrl(link)); });
    llUpdate_->hide();

    timerUpdate_ = new QTimer(this);
    timerUpdate_->setSingleShot(true);
    connect(timerUpdate_, &QTimer::timeout, this, &MainWindow::timerUpdateTimer);

    btnInfo_ = pictureButton(516, QStyle::SP_MessageBoxInformation);
    btnOpz_ = pictureButton(574, QStyle::SP_FileDialogDetailedView);
    btnClose_ = pictureButton(632, QStyle::SP_DialogCloseButton);

    lBegin_ = plainLabel(this);
    styleGreyLabel(lBegin_, 12, true);
    lBegin_->move(16, 84);

    shape2_ = new QFrame(this);
    shape2_->setGeometry(80, 70, 348, 36);
    shape2_->setStyleSheet("QFrame { border: 1px solid silver; background: transparent; }");
    lNameConf_ = plainLabel(this);
    lNameConf_->setFont(captionFont(11, false));
    lNameConf_->move(87, 75);
    lNameConfL2_ = plainLabel(this);
    lNameConfL2_->setFont(captionFont(11, true));
    lNameConfL2_->move(87, 88);

    for (int step = 1; step <= 6; ++step) {
        lSteps_[step - 1] = plainLabel(this);
        styleGreyLabel(lSteps_[step - 1], 12, true);
        lSteps_[step - 1]->move(16, stepLabelTop(step));
    }

    btnNew_ = stepButton(80, stepButtonTop(1), QStyle::SP_FileIcon);
    btnOpen_ = stepButton(258, stepButtonTop(1), QStyle::SP_DirOpenIcon);
    btnPrmGen_ = stepButton(80, stepButtonTop(2), QStyle::SP_ComputerIcon);
    btnSetBACnetAccess_ = stepButton(80, stepButtonTop(3), QStyle::SP_FileDialogListView);
    btnCanRecFrames_ = stepButton(80, stepButtonTop(4), QStyle::SP_ArrowDown);
    btnCanSendFrames_ = stepButton(80, stepButtonTop(5), QStyle::SP_ArrowUp);
    btnCreateBin_ = stepButton(80, createBinTop, QStyle::SP_DriveNetIcon);
    // Not a step: a look at where Steps 3 to 5 keep their values, beside them.
    btnMemoryMap_ = stepButton(kMemoryMapLeft, stepButtonTop(4), QStyle::SP_FileDialogContentsView);
    btnReport_ = stepButton(kMemoryMapLeft, stepButtonTop(5), QStyle::SP_FileDialogInfoView);
    // Also not a step: the frames on the bus, beside the map of the bytes they fill.
    btnListen_ = stepButton(kListenLeft, stepButtonTop(4), QStyle::SP_MediaVolume);

    lQuandel_ = plainLabel(this, QString::fromUtf8(kMakerHost.data(), static_cast<int>(kMakerHost.size())));
    styleGreyLabel(lQuandel_, 12, true);
    lQuandel_->setCursor(Qt::PointingHandCursor);
    lQuandel_->adjustSize();
    // Right-aligned to the line below, so a longer host still fits the window.
    lQuandel_->move(std::min(565, 10 + 674 - lQuandel_->width()), stepLabelTop(6));
    lQuandel_->installEventFilter(this);

    shape1_ = new QFrame(this);
    shape1_->setGeometry(10, createBinTop + 51, 674, 1);
    shape1_->setStyleSheet("QFrame { background: silver; border: none; }");
    // The keyboard goes through the steps in their order, then to the
    // buttons of the title band, and starts on Step 1.
    const QList<QWidget*> order = {btnNew_,           btnOpen_,      btnPrmGen_, btnSetBACnetAccess_, btnCanRecFrames_,
                                   btnCanSendFrames_, btnCreateBin_, btnListen_, btnMemoryMap_,       btnReport_,
                                   btnInfo_,          btnOpz_,       btnClose_};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    btnNew_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::offerExampleConfigurations()
{
    if (!services_.prompt.offer(this, text(Text::OfferExamples))) return;
    const IoResult copied = copyExamples(examplesDir(session_.context.exeDir), session_.context.projectsDir);
    if (!copied) services_.prompt.error(this, text(Text::ExamplesNotCopied) + uiText(formatIoError(copied.error())));
}

QPushButton* MainWindow::stepButton(int left, int top, QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(this);
    button->setGeometry(left, top, kStepButtonWidth, kStepButtonHeight);
    button->setIcon(buttonIcon(icon));
    button->setIconSize(QSize(20, 20));
    connect(button, &QPushButton::clicked, this, [this, button] { btnClick(button); });
    return button;
}

QPushButton* MainWindow::pictureButton(int left, QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(this);
    button->setGeometry(left, 8, 50, 50);
    button->setIcon(buttonIcon(icon));
    button->setIconSize(QSize(32, 32));
    // Flat, with a ring of its own when focused: the desktop style draws none
    // on a flat button.
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid transparent; border-radius: 4px; }"
                                         "QPushButton:hover { background: rgba(0, 0, 0, 18); }"
                                         "QPushButton:pressed { background: rgba(0, 0, 0, 40); }"
                                         "QPushButton:focus { border: 1px solid palette(highlight); }"));
    connect(button, &QPushButton::clicked, this, [this, button] { btnClick(button); });
    return button;
}

QString MainWindow::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

void MainWindow::setLang()
{
    lBegin_->setText(text(Text::Begin));
    for (int step = 1; step <= 6; ++step) lSteps_[step - 1]->setText(text(textAt(Text::Step1, step - 1)));
    // The picture buttons have no caption: their hints mark their Alt keys,
    // which the tooltips name.
    const std::pair<QPushButton*, Text> pictures[] = {
        {btnInfo_, Text::InformationHint}, {btnOpz_, Text::OptionsHint}, {btnClose_, Text::CloseConfiguratorHint}};
    for (const auto& [button, hint] : pictures) {
        const QKeySequence keys = QKeySequence::mnemonic(text(hint));
        button->setShortcut(keys);
        const QString named = keys.isEmpty() ? QString() : " (" + keys.toString(QKeySequence::NativeText) + ")";
        button->setToolTip(plainToolTip(withoutAccelerator(text(hint)) + named));
    }
    setFittedText(btnNew_, text(Text::NewConfiguration));
    setFittedText(btnOpen_, text(Text::OpenConfiguration));
    setFittedText(btnCreateBin_, text(Text::UpdateDevice));
    setFittedText(btnReport_, text(Text::ReportButton));
    btnReport_->setToolTip(plainToolTip(text(Text::ReportHint)));
    llUpdate_->setText(
        uiText(linkAnchor(downloadPageUrl(kMakerHost), session_.strings.text(Text::NewVersionAvailable))));
    setFittedText(btnPrmGen_, text(Text::SetCommunication));
    setFittedText(btnSetBACnetAccess_, text(Text::SetBacnetAccess));
    setFittedText(btnCanRecFrames_, text(Text::ReceiveFrames));
    setFittedText(btnCanSendFrames_, text(Text::SendFrames));
    setFittedText(btnMemoryMap_, text(Text::MemoryMapButton));
    btnMemoryMap_->setToolTip(plainToolTip(text(Text::MemoryMapButtonHint)));
    setFittedText(btnListen_, text(Text::ListenButton));
    btnListen_->setToolTip(plainToolTip(text(Text::ListenButtonHint)));
    for (QLabel* label : {lBegin_, llUpdate_}) label->adjustSize();
    for (QLabel* label : lSteps_) label->adjustSize();
    showConfigurationLabels();
}

void MainWindow::showConfigurationLabels()
{
    if (session_.context.configurationActive()) {
        lNameConf_->setText(text(Text::OpenedConfiguration));
        lNameConfL2_->setText(uiText(session_.context.confName));
    } else {
        lNameConf_->setText(text(Text::NoConfigurationOpened));
        lNameConfL2_->setText(text(Text::UseStep1));
    }
    // The two lines stay inside their frame; a long name is cut with an ellipsis.
    const int width = shape2_->width() - 14;
    for (QLabel* label : {lNameConf_, lNameConfL2_}) {
        label->setToolTip(
            plainToolTip(label->fontMetrics().horizontalAdvance(label->text()) > width ? label->text() : QString()));
        label->setText(label->fontMetrics().elidedText(label->text(), Qt::ElideRight, width));
        label->adjustSize();
    }
}

void MainWindow::btnClick(QPushButton* sender)
{
    dispatch(sender);
    // A modal window has closed, maybe right after a message box of its own:
    // the keyboard comes back here, to the button of the step, whichever
    // window the desktop would activate.
    if (!isVisible()) return;
    activateWindow();
    sender->setFocus(Qt::OtherFocusReason);
}

void MainWindow::dispatch(QPushButton* sender)
{
    if (sender == btnNew_) return createNewProject();
    if (sender == btnOpen_) return openProject();
    if (sender == btnClose_) {
        close();
        return;
    }
    if (sender == btnInfo_) {
        if (windows_.about) windows_.about->exec();
        return;
    }
    if (sender == btnOpz_) {
        if (windows_.options && windows_.options->exec() == QDialog::Accepted) {
            saveSettings();
            setVersionCheckTimer(session_.context.versionCheckEnabled());
        }
        return;
    }
    if (!session_.context.configurationActive()) {
        services_.prompt.error(this, text(Text::ProjectNotValid));
        return;
    }
    QDialog* editor = nullptr;
    if (sender == btnPrmGen_)
        editor = windows_.parGen;
    else if (sender == btnSetBACnetAccess_)
        editor = windows_.bacnetAccess;
    else if (sender == btnCanRecFrames_)
        editor = windows_.receiveCan;
    else if (sender == btnCanSendFrames_)
        editor = windows_.transmitCan;
    else if (sender == btnMemoryMap_)
        editor = windows_.memoryMap;
    else if (sender == btnListen_)
        editor = windows_.listen;
    else if (sender == btnCreateBin_)
        return updateDevice();
    else if (sender == btnReport_)
        return writeCommissioningReport(this, session_, services_);
    if (editor) editor->exec();
}

void MainWindow::createNewProject()
{
    if (windows_.newProject && windows_.newProject->exec() == QDialog::Accepted) showConfigurationLabels();
}

void MainWindow::openProject()
{
    if (!windows_.openConf || windows_.openConf->exec() != QDialog::Accepted) return;
    activateConfiguration(session_.context, windows_.openConf->nameConf().toStdString());
    showConfigurationLabels();
}

void MainWindow::updateDevice()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DeviceUpdate update =
        tessera::updateDevice(session_.context.files(), session_.context.masterDir, session_.strings);
    QApplication::restoreOverrideCursor();
    if (update.compiled()) bankType_ = update.bankType;

    if (!update.warnings.empty()) {
        QStringList lines;
        for (const Message& warning : update.warnings) lines.append(uiText(formatMessage(warning, session_.strings)));
        services_.prompt.error(this, lines.join('\n'));
    }
    if (update.error) {
        services_.prompt.error(this, uiText(formatMessage(*update.error, session_.strings)));
        return;
    }
    // The bank images are ready: the update window takes over from here.
    if (update.handOver && windows_.bootTcp) {
        windows_.bootTcp->setHandOver(*update.handOver);
        windows_.bootTcp->exec();
    }
}

void MainWindow::saveSettings()
{
    if (IoResult saved = saveSetting(session_.context); !saved) {
        services_.prompt.error(this, uiText(formatIoError(saved.error())));
    }
}

void MainWindow::setVersionCheckTimer(bool enabled)
{
    versionCheckWanted_ = enabled;
    if (!enabled) {
        timerUpdate_->stop();
        return;
    }
    // A running timer keeps its time; a check under way re-arms it on its answer.
    if (timerUpdate_->isActive() || versionCheckPending_) return;
    timerUpdate_->start(kFirstVersionCheckDelay);
}

void MainWindow::timerUpdateTimer()
{
    timerUpdate_->stop();
    versionCheckPending_ = true;
    QPointer<MainWindow> self(this);
    checkVersion(services_.httpClient, kMakerHost, session_.context.swCode, kSwVersion, [self](bool newer) {
        if (self) self->versionChecked(newer);
    });
}

void MainWindow::versionChecked(bool newer)
{
    versionCheckPending_ = false;
    llUpdate_->setVisible(newer);
    // Switched off in the meantime: no further checks.
    if (versionCheckWanted_) timerUpdate_->start(kVersionCheckInterval);
}

void MainWindow::openHomePage()
{
    services_.urlOpener.open(QUrl(QString::fromStdString(homePageUrl())));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lQuandel_ && event->type() == QEvent::MouseButtonRelease) {
        openHomePage();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The program ends either way; a settings file that cannot be written is
    // at least reported, so the user knows the next start will not remember.
    saveSettings();
    event->accept();
}

} // namespace tessera
