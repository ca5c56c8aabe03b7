#include "ui/options/options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QRegularExpression>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/language/language_file.h"
#include "core/language/text_entries.h"
#include "core/options/language_pages.h"
#include "core/options/soft_options.h"
#include "core/options/version_check.h"
#include "core/platform/paths.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/accelerators.h"
#include "ui/widgets/focus_park.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kFlagSize = 48;

// A flag that loads; a picture that exists but cannot be read gives way to
// the next one, as a missing one does.
QPixmap loadFlag(const std::filesystem::path& languageDir, const std::string& language)
{
    for (const std::filesystem::path& file : flagPictures(languageDir, language)) {
        QPixmap picture;
        if (picture.load(uiText(utf8FromPath(file)))) {
            return picture.scaled(kFlagSize, kFlagSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    return {};
}

QString downloadLink(const std::string& text)
{
    return uiText(linkAnchor(downloadPageUrl(kMakerHost), text));
}

} // namespace

OptionsDialog::OptionsDialog(Session& session, Services& services, std::function<void()> changeLanguage,
                             QWidget* parent)
    : QDialog(parent), session_(session), services_(services), changeLanguage_(std::move(changeLanguage))
{
    createControls();
    enableKeyboardUse(this);
    setLang();
}

void OptionsDialog::createControls()
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    title_ = new TitleBand(uiText(session_.context.swCode), TitleBand::Size::Compact, this);

    pcOptions_ = new QTabWidget(this);
    tsLanguage_ = createLanguageTab();
    tsConOptions_ = createConnectionTab();
    tsSoftSettings_ = createSoftSettingsTab();
    pcOptions_->addTab(tsLanguage_, QString());
    pcOptions_->addTab(tsConOptions_, QString());
    pcOptions_->addTab(tsSoftSettings_, QString());
    pcOptions_->setTabVisible(pcOptions_->indexOf(tsConOptions_), true);

    btnOk_ = new QPushButton(this);
    btnCancel_ = new QPushButton(this);
    connect(btnOk_, &QPushButton::clicked, this, &OptionsDialog::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    layOutDialog(this, title_, {pcOptions_}, true, {btnOk_, btnCancel_});
    resize(560, 420);
    // Enter presses the focused button only (keyboard.h), never OK from a
    // check box or the tabs behind the user's back.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    // Enter elsewhere confirms, as in every dialog.
    btnOk_->setDefault(true);
    addTabKeys(pcOptions_);
}

QWidget* OptionsDialog::createLanguageTab()
{
    auto* tab = new QWidget;
    lSelLang_ = plainLabel(tab);
    lSelLang_->setFont(captionFont(13, true));

    // Slots 1 to 3 top to bottom on the left, 4 to 6 on the right.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    for (int slot = 1; slot <= kLanguagesPerPage; ++slot) {
        slots_[static_cast<std::size_t>(slot - 1)] = createSlot(tab, slot);
        grid->addWidget(langSlot(slot), (slot - 1) % 3, (slot - 1) / 3);
    }

    btnPrev_ = new QPushButton(tab);
    btnNext_ = new QPushButton(tab);
    lPageLang_ = plainLabel(tab);
    lPageLang_->setAlignment(Qt::AlignCenter);
    for (QPushButton* button : {btnPrev_, btnNext_}) {
        // A hidden page button keeps its place, so the page label stays centred.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->setMinimumWidth(81);
        connect(button, &QPushButton::clicked, this, [this, button] { btnNextClick(button); });
    }
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(btnPrev_);
    pageRow->addWidget(lPageLang_, 1);
    pageRow->addWidget(btnNext_);

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(lSelLang_);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(pageRow);
    return tab;
}

OptionsDialog::LanguageSlot OptionsDialog::createSlot(QWidget* parent, int slot)
{
    // One button per slot, so the picture and the name answer one click and
    // the slot can be reached with Tab and chosen with Enter or Space.
    LanguageSlot result;
    result.button = new QPushButton(parent);
    result.button->setMinimumSize(220, kFlagSize + 10);
    result.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    result.button->setFlat(true);
    result.button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid transparent; border-radius: 4px; }"
                                                "QPushButton:hover { background: rgba(0, 0, 0, 18); }"
                                                "QPushButton:pressed { background: rgba(0, 0, 0, 40); }"
                                                "QPushButton:focus { border: 1px solid palette(highlight); }"));
    result.picture = new QLabel(result.button);
    result.picture->setFixedSize(kFlagSize, kFlagSize);
    result.picture->setAlignment(Qt::AlignCenter);
    // Without a picture the name stays where it stands beside one.
    QSizePolicy policy = result.picture->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    result.picture->setSizePolicy(policy);
    result.label = plainLabel(result.button);
    result.label->setFont(captionFont(12, false));
    result.label->setWordWrap(true);
    for (QLabel* part : {result.picture, result.label}) part->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QHBoxLayout(result.button);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(10);
    layout->addWidget(result.picture);
    layout->addWidget(result.label, 1);
    connect(result.button, &QPushButton::clicked, this, [this, slot] { langClick(slot); });
    return result;
}

QWidget* OptionsDialog::createConnectionTab()
{
    auto* tab = new QWidget;
    cbEnCon_ = new QCheckBox(tab);
    cbUpdate_ = new QCheckBox(tab);
    btnCheckUpdate_ = new QPushButton(tab);
    llCheckUpdate_ = new QLabel(tab);
    llCheckUpdate_->setOpenExternalLinks(false);
    llCheckUpdate_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(llCheckUpdate_, &QLabel::linkActivated, this,
            [this](const QString& link) { services_.urlOpener.open(QUrl(link)); });
    for (QCheckBox* box : {cbEnCon_, cbUpdate_})
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::updateCheckBox);
    connect(btnCheckUpdate_, &QPushButton::clicked, this, &OptionsDialog::btnCheckUpdateClick);

    auto* updateRow = new QHBoxLayout;
    updateRow->addSpacing(20);
    updateRow->addWidget(cbUpdate_, 1);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(btnCheckUpdate_);
    checkRow->addStretch(1);

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(cbEnCon_);
    layout->addLayout(updateRow);
    layout->addSpacing(12);
    layout->addLayout(checkRow);
    layout->addSpacing(4);
    layout->addWidget(llCheckUpdate_);
    layout->addStretch(1);
    return tab;
}

QWidget* OptionsDialog::createSoftSettingsTab()
{
    auto* tab = new QWidget;
    cbSoftSetJumpTable_ = new QCheckBox(tab);
    cbDoubleClickAutoSize_ = new QCheckBox(tab);
    for (QCheckBox* box : {cbSoftSetJumpTable_, cbDoubleClickAutoSize_}) {
        connect(box, &QCheckBox::toggled, this, &OptionsDialog::updateCheckBox);
    }
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(cbSoftSetJumpTable_);
    layout->addWidget(cbDoubleClickAutoSize_);
    layout->addStretch(1);
    return tab;
}

QString OptionsDialog::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

void OptionsDialog::setLang()
{
    setWindowTitle(text(Text::OptionsCaption));
    title_->setDescription(text(Text::OptionsDescription));
    pcOptions_->setTabText(pcOptions_->indexOf(tsLanguage_), text(Text::LanguageTab));
    pcOptions_->setTabText(pcOptions_->indexOf(tsConOptions_), text(Text::ConnectionOptionsTab));
    pcOptions_->setTabText(pcOptions_->indexOf(tsSoftSettings_), text(Text::SoftwareSettingsTab));
    btnPrev_->setText(text(Text::PreviousLanguagePage));
    btnNext_->setText(text(Text::NextLanguagePage));
    cbEnCon_->setText(text(Text::EnableInternet));
    cbUpdate_->setText(text(Text::CheckUpdateAtStart));
    btnCheckUpdate_->setText(text(Text::CheckAvailableUpdate));
    cbSoftSetJumpTable_->setText(text(Text::JumpTableSwitch));
    cbDoubleClickAutoSize_->setText(text(Text::AutoSizeSwitch));
    btnOk_->setText(text(Text::OptionsOk));
    btnCancel_->setText(text(Text::OptionsCancel));
    // The selected language, the page label and a shown answer in the new texts.
    updateLangPage(showPage_);
    if (lastCheck_) showCheckResult();
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    // A window brought back from the task bar keeps what the user did in it.
    if (!event->spontaneous()) formShow();
    QDialog::showEvent(event);
}

void OptionsDialog::formShow()
{
    ++opening_;
    checkPending_ = false;
    btnOk_->setDefault(true);
    lastCheck_.reset();
    unsetCursor();
    languageInUse_ = session_.context.language;
    langList_ = createLangList(session_.context.languageDir);
    showPage_ = 1;
    updateLangPage(showPage_);

    llCheckUpdate_->hide();
    pcOptions_->setCurrentWidget(tsLanguage_);
    const AppContext& context = session_.context;
    cbEnCon_->setChecked(context.enableInternet);
    cbUpdate_->setChecked(context.enableUpdate);
    cbSoftSetJumpTable_->setChecked(context.jumpTable);
    cbDoubleClickAutoSize_->setChecked(context.doubleClickAutoSize);
    updateCheckBox();
}

void OptionsDialog::updateLangPage(int numPage)
{
    const LanguagePage page = languagePage(langList_, numPage);
    lSelLang_->setText(uiText(selectedLanguageLabel(session_.strings, languageInUse_)));
    lPageLang_->setText(uiText(langPageLabel(session_.strings, page.page, page.pages)));
    // A page button that goes hands the focus to the other one, or to the
    // tabs, never on to OK.
    if (page.prevVisible) btnPrev_->show();
    if (page.nextVisible) btnNext_->show();
    const auto keepFocusOff = [&](QPushButton* leaving, QPushButton* other, bool otherShown) {
        FocusPark().park(leaving, otherShown ? static_cast<QWidget*>(other) : pcOptions_);
        leaving->hide();
    };
    if (!page.prevVisible) keepFocusOff(btnPrev_, btnNext_, page.nextVisible);
    if (!page.nextVisible) keepFocusOff(btnNext_, btnPrev_, page.prevVisible);
    // Each language's button takes an Alt key the window's captions leave free.
    QList<QChar> taken = acceleratorsOf(this);
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        if (k < page.languages.size()) {
            showSlot(slots_[k], page.languages[k], taken);
        } else {
            slots_[k].button->hide();
        }
    }
}

void OptionsDialog::showSlot(const LanguageSlot& slot, const std::string& language, QList<QChar>& taken)
{
    const QString name = uiText(language);
    const QString marked = withFreeAccelerator(name, taken);
    if (const QChar key = acceleratorKey(marked); !key.isNull()) taken.append(key);
    slot.button->setShortcut(QKeySequence::mnemonic(marked));
    // The name with its Alt key underlined, as a button's caption shows it.
    const qsizetype at = marked.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
    slot.label->setTextFormat(Qt::RichText);
    slot.label->setText(at < 0 ? name.toHtmlEscaped()
                               : withoutAccelerator(marked.left(at)).toHtmlEscaped() + "<u>" +
                                     marked.mid(at + 1, 1).toHtmlEscaped() + "</u>" +
                                     withoutAccelerator(marked.mid(at + 2)).toHtmlEscaped());
    // The language in use stands out among the others.
    slot.label->setFont(captionFont(12, language == languageInUse_));
    slot.button->setToolTip(plainToolTip(name));
    slot.button->setAccessibleName(name);
    const QPixmap flag = loadFlag(session_.context.languageDir, language);
    slot.picture->setPixmap(flag);
    slot.picture->setVisible(!flag.isNull());
    slot.button->show();
}

void OptionsDialog::btnNextClick(QPushButton* sender)
{
    const int pages = langPageCount(langList_.size());
    showPage_ = sender == btnNext_ ? nextLangPage(showPage_, pages) : previousLangPage(showPage_);
    updateLangPage(showPage_);
}

void OptionsDialog::langClick(int slot)
{
    const std::string language = slotLanguage(langList_, showPage_, slot);
    if (language.empty()) return;
    if (!services_.prompt.ask(this, uiText(languageChangeQuestion(session_.strings, languageInUse_, language)))) {
        return;
    }
    languageInUse_ = language;
    // The texts change at once; the setting itself (Language) only with OK.
    LanguageLoad load = loadLanguage(session_.context.languageDir, language);
    session_.strings = std::move(load.strings);
    if (changeLanguage_) changeLanguage_();
    updateLangPage(showPage_);
    if (load.error) services_.prompt.error(this, uiText(formatIoError(*load.error)));
}

void OptionsDialog::updateCheckBox()
{
    const ConnectionControls controls = connectionControls(cbEnCon_->isChecked(), cbUpdate_->isChecked());
    cbUpdate_->setEnabled(controls.updateEnabled);
    // One check at a time: the button waits for the answer of the last one.
    btnCheckUpdate_->setEnabled(controls.checkEnabled && !checkPending_);
}

void OptionsDialog::btnOkClick()
{
    SoftOptions options;
    options.languageInUse = languageInUse_;
    options.enableInternet = cbEnCon_->isChecked();
    options.enableUpdate = cbUpdate_->isChecked();
    options.jumpTable = cbSoftSetJumpTable_->isChecked();
    options.doubleClickAutoSize = cbDoubleClickAutoSize_->isChecked();
    storeSoftOptions(session_.context, options);
    accept();
}

void OptionsDialog::btnCheckUpdateClick()
{
    if (checkPending_) return;
    checkPending_ = true;
    // While the check runs the focus rests on the tabs, never on OK, and
    // Enter there does not press OK either.
    checkFocus_.park(btnCheckUpdate_, pcOptions_);
    btnOk_->setDefault(false);
    updateCheckBox();
    llCheckUpdate_->hide();
    setCursor(Qt::BusyCursor);
    QPointer<OptionsDialog> self(this);
    checkVersion(services_.httpClient, kMakerHost, session_.context.swCode, kSwVersion,
                 [self, opening = opening_](bool newer) {
                     if (self) self->versionChecked(opening, newer);
                 });
}

void OptionsDialog::versionChecked(int opening, bool newer)
{
    if (opening != opening_) return;
    checkPending_ = false;
    unsetCursor();
    lastCheck_ = newer;
    showCheckResult();
    llCheckUpdate_->show();
    updateCheckBox();
    checkFocus_.giveBack();
    btnOk_->setDefault(true);
}

void OptionsDialog::showCheckResult()
{
    if (lastCheck_.value_or(false)) {
        llCheckUpdate_->setTextFormat(Qt::RichText);
        llCheckUpdate_->setText(downloadLink(session_.strings.text(Text::OptionsNewVersionAvailable)));
    } else {
        llCheckUpdate_->setTextFormat(Qt::PlainText);
        llCheckUpdate_->setText(text(Text::NoUpdateAvailable));
    }
}

} // namespace tessera
