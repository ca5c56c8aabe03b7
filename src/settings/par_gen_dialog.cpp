#include "settings/par_gen_dialog.h"

#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "common/keyboard.h"
#include "common/title_band.h"
#include "common/ui_text.h"
#include "common/window_style.h"
#include "settings/par_gen_check.h"
#include "settings/par_gen_file.h"

namespace tessera {
namespace {

// Design of the rows inside the groups: labels on the left, single controls
// in a column on the right, the address edits in a line under their caption.
constexpr int kLabelLeft = 16;
constexpr int kLabelWidth = 140;
constexpr int kControlLeft = 160;
constexpr int kControlWidth = 120;
constexpr int kRowHeight = 21;
constexpr int kCaptionHeight = 17;
constexpr int kCaptionToEdits = 17;
constexpr int kOctetWidth = 48;
constexpr int kDotWidth = 14;
// The serial group's rows, the last of which ends at its design bottom.
constexpr int kSerialFirstRowTop = 25;
constexpr int kSerialRowPitch = 37;
static_assert(kSerialFirstRowTop + 6 * kSerialRowPitch + kRowHeight == kParGenSerialLastRowBottom);

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonsGap = 13;

// The label entry of each row, in the order of ParGenRow; the gateway row's
// caption is the check box.
constexpr std::array<Text, kParGenRowCount> kRowEntries = {Text::BacnetTypeLabel,
                                                           Text::IpAddressLabel,
                                                           Text::SubnetMaskLabel,
                                                           Text::GatewayLabel,
                                                           Text::PortLabel,
                                                           Text::IpDeviceNameLabel,
                                                           Text::IpDeviceInstanceLabel,
                                                           Text::SerialBaudLabel,
                                                           Text::SerialParityLabel,
                                                           Text::SerialDeviceNameLabel,
                                                           Text::MacAddressLabel,
                                                           Text::MaxMasterLabel,
                                                           Text::MaxInfoFramesLabel,
                                                           Text::SerialDeviceInstanceLabel,
                                                           Text::CanBaudLabel};

// The collapse and expand buttons: a small box with a minus or a plus.
class GroupToggle : public QAbstractButton {
public:
    GroupToggle(bool plus, QWidget* parent) : QAbstractButton(parent), plus_(plus)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setGeometry(kParGenToggleLeft, kParGenToggleTop, kParGenToggleSize, kParGenToggleSize);
    }

    QSize sizeHint() const override { return {kParGenToggleSize, kParGenToggleSize}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Dark));
        painter.setBrush(isDown() ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
        painter.drawRect(box);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        const QPointF centre = box.center();
        const qreal arm = box.width() / 2 - 2.5;
        painter.drawLine(QPointF(centre.x() - arm, centre.y()), QPointF(centre.x() + arm, centre.y()));
        if (plus_) painter.drawLine(QPointF(centre.x(), centre.y() - arm), QPointF(centre.x(), centre.y() + arm));
    }

private:
    bool plus_;
};

QString qText(const std::string& text)
{
    return uiText(text);
}

std::string stdText(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

void fillList(QComboBox* list, const auto& items)
{
    for (std::string_view item : items) list->addItem(QString::fromUtf8(item.data(), static_cast<int>(item.size())));
}

} // namespace

ParGenDialog::ParGenDialog(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services)
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    createControls();
    setFocusOrder();
    enableKeyboardUse(this);
    cbBacnetType_->setCurrentIndex(kBacnetIp);
    // Replaced by the stored choice at every opening.
    cbBacnetSerBaud_->setCurrentIndex(static_cast<int>(kSerialBaudItems.size()) - 1);
    moveGroupBoxs();
    setLang();
}

void ParGenDialog::createControls()
{
    resize(kParGenClientWidth, height());
    titleBand_ = new TitleBand(qText(session_.context.swCode), TitleBand::Size::Large, this);

    for (std::size_t i = 0; i < kParGenGroupCount; ++i) groups_[i] = createGroup(static_cast<ParGenGroup>(i));

    QGroupBox* type = groupBox(ParGenGroup::BacnetType);
    cbBacnetType_ = addList(type, 24);
    fillList(cbBacnetType_, kBacnetTypeItems);
    addRow(ParGenRow::Type, addLabel(type, 24), cbBacnetType_);

    QGroupBox* bacnet = groupBox(ParGenGroup::Bacnet);
    addAddressLine(ParGenRow::IpAddress, addLabel(bacnet, 22), 0, 22);
    addAddressLine(ParGenRow::SubnetMask, addLabel(bacnet, 74), 4, 74);
    cbEnGat_ = new QCheckBox(bacnet);
    cbEnGat_->setGeometry(kLabelLeft - 1, 126, kControlLeft + kControlWidth - kLabelLeft, kCaptionHeight + 2);
    addAddressLine(ParGenRow::Gateway, cbEnGat_, 8, 126);
    ePort_ = addEdit(bacnet, kControlLeft, 184, kControlWidth);
    addRow(ParGenRow::Port, addLabel(bacnet, 184), ePort_);
    eBacnetNameStation_ = addEdit(bacnet, kControlLeft, 217, kControlWidth);
    addRow(ParGenRow::IpDeviceName, addLabel(bacnet, 217), eBacnetNameStation_);
    eBacnetDevIde_ = addEdit(bacnet, kControlLeft, 250, kControlWidth);
    addRow(ParGenRow::IpDeviceInstance, addLabel(bacnet, 250), eBacnetDevIde_);

    QGroupBox* serial = groupBox(ParGenGroup::BacnetSerial);
    auto serialTop = [](int row) { return kSerialFirstRowTop + row * kSerialRowPitch; };
    cbBacnetSerBaud_ = addList(serial, serialTop(0));
    fillList(cbBacnetSerBaud_, kSerialBaudItems);
    addRow(ParGenRow::SerialBaud, addLabel(serial, serialTop(0)), cbBacnetSerBaud_);
    cbBacnetSerParity_ = addList(serial, serialTop(1));
    fillList(cbBacnetSerParity_, kParityItems);
    addRow(ParGenRow::SerialParity, addLabel(serial, serialTop(1)), cbBacnetSerParity_);
    eBacnetSerNameStation_ = addEdit(serial, kControlLeft, serialTop(2), kControlWidth);
    addRow(ParGenRow::SerialDeviceName, addLabel(serial, serialTop(2)), eBacnetSerNameStation_);
    eBacnetSerId_ = addEdit(serial, kControlLeft, serialTop(3), kControlWidth);
    addRow(ParGenRow::MacAddress, addLabel(serial, serialTop(3)), eBacnetSerId_);
    eBacnetSerMaxMaster_ = addEdit(serial, kControlLeft, serialTop(4), kControlWidth);
    addRow(ParGenRow::MaxMaster, addLabel(serial, serialTop(4)), eBacnetSerMaxMaster_);
    eBacnetSerMaxInfoFrames_ = addEdit(serial, kControlLeft, serialTop(5), kControlWidth);
    addRow(ParGenRow::MaxInfoFrames, addLabel(serial, serialTop(5)), eBacnetSerMaxInfoFrames_);
    eBacnetSerDevIde_ = addEdit(serial, kControlLeft, serialTop(6), kControlWidth);
    addRow(ParGenRow::SerialDeviceInstance, addLabel(serial, serialTop(6)), eBacnetSerDevIde_);

    QGroupBox* can = groupBox(ParGenGroup::Can);
    cbCanBaud_ = addList(can, 24);
    fillList(cbCanBaud_, kCanBaudItems);
    addRow(ParGenRow::CanBaud, addLabel(can, 24), cbCanBaud_);

    for (QLineEdit* name : {eBacnetNameStation_, eBacnetSerNameStation_}) name->setMaxLength(kDeviceNameMaxLength);
    connect(cbBacnetType_, &QComboBox::currentIndexChanged, this, [this] {
        onChange();
        moveGroupBoxs();
    });
    for (QComboBox* list : {cbBacnetSerBaud_, cbBacnetSerParity_, cbCanBaud_}) {
        connect(list, &QComboBox::currentIndexChanged, this, &ParGenDialog::onChange);
    }
    // The check box only marks a change; the gateway edits stay editable either way.
    connect(cbEnGat_, &QCheckBox::toggled, this, &ParGenDialog::onChange);

    btnOk_ = new QPushButton(this);
    btnCancel_ = new QPushButton(this);
    const int okLeft = (kParGenClientWidth - 2 * kButtonWidth - kButtonsGap) / 2;
    btnOk_->setGeometry(okLeft, 0, kButtonWidth, kButtonHeight);
    btnCancel_->setGeometry(okLeft + kButtonWidth + kButtonsGap, 0, kButtonWidth, kButtonHeight);
    // Enter in an edit must not save behind the user's back.
    btnOk_->setAutoDefault(false);
    btnCancel_->setAutoDefault(false);
    connect(btnOk_, &QPushButton::clicked, this, &ParGenDialog::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &ParGenDialog::btnCancelClick);
}

QGroupBox* ParGenDialog::createGroup(ParGenGroup group)
{
    auto* box = new QGroupBox(this);
    // The caption sits on the frame's top line, so a collapsed 26-high group
    // still shows a box with its caption and its expand button.
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid #b8b8b0; border-radius: 3px; margin-top: 7px; }"
                                      "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 1px; }"));
    box->setGeometry(kParGenGroupLeft, kParGenFirstGroupTop, kParGenGroupWidth, kParGenCollapsedHeight);
    box->hide();
    auto* collapse = new GroupToggle(false, box);
    auto* expand = new GroupToggle(true, box);
    expand->hide();
    connect(collapse, &QAbstractButton::clicked, this, [this, group] { collapseGroup(group); });
    connect(expand, &QAbstractButton::clicked, this, [this, group] { expandGroup(group); });
    collapse_[index(group)] = collapse;
    expand_[index(group)] = expand;
    return box;
}

QLabel* ParGenDialog::addLabel(QWidget* parent, int top)
{
    auto* label = plainLabel(parent);
    label->setGeometry(kLabelLeft, top, kLabelWidth, kRowHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* ParGenDialog::addEdit(QWidget* parent, int left, int top, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(left, top, width, kRowHeight);
    connect(edit, &QLineEdit::textChanged, this, &ParGenDialog::onChange);
    return edit;
}

QComboBox* ParGenDialog::addList(QWidget* parent, int top)
{
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->setGeometry(kControlLeft, top, kControlWidth, kRowHeight);
    return list;
}

void ParGenDialog::addRow(ParGenRow row, QLabel* label, QWidget* control)
{
    const auto at = static_cast<std::size_t>(row);
    rowLabels_[at] = label;
    rowControls_[at] = control;
    rowWidgets_[at] = {label, control};
}

void ParGenDialog::addAddressLine(ParGenRow row, QWidget* caption, int firstEdit, int top)
{
    const auto at = static_cast<std::size_t>(row);
    if (auto* label = qobject_cast<QLabel*>(caption)) {
        label->setGeometry(kLabelLeft, top, kControlLeft + kControlWidth - kLabelLeft, kCaptionHeight);
        rowLabels_[at] = label;
    }
    rowWidgets_[at] = {caption};
    QWidget* parent = caption->parentWidget();
    const int editTop = top + kCaptionToEdits + 2;
    for (int octet = 0; octet < 4; ++octet) {
        const int left = kLabelLeft + octet * (kOctetWidth + kDotWidth);
        QLineEdit* edit = addEdit(parent, left, editTop, kOctetWidth);
        edit->installEventFilter(this);
        addressEdits_[static_cast<std::size_t>(firstEdit + octet)] = edit;
        rowWidgets_[at].append(edit);
        if (octet == 3) break;
        auto* dot = new QLabel(QStringLiteral("."), parent);
        dot->setGeometry(left + kOctetWidth, editTop, kDotWidth, kRowHeight);
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        rowWidgets_[at].append(dot);
    }
    rowControls_[at] = addressEdits_[static_cast<std::size_t>(firstEdit)];
}

void ParGenDialog::setFocusOrder()
{
    auto groupToggles = [this](ParGenGroup group) {
        return QList<QWidget*>{collapse_[index(group)], expand_[index(group)]};
    };
    QList<QWidget*> order{btnOk_, btnCancel_, cbBacnetType_};
    order += groupToggles(ParGenGroup::BacnetType);
    for (QLineEdit* edit : addressEdits_) order.append(edit);
    order += {cbEnGat_, ePort_, eBacnetNameStation_, eBacnetDevIde_};
    order += groupToggles(ParGenGroup::Bacnet);
    order += {eBacnetSerNameStation_, cbBacnetSerBaud_,     cbBacnetSerParity_,
              eBacnetSerId_,          eBacnetSerMaxMaster_, eBacnetSerMaxInfoFrames_};
    order += groupToggles(ParGenGroup::BacnetSerial);
    order += {eBacnetSerDevIde_, cbCanBaud_};
    order += groupToggles(ParGenGroup::Can);
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void ParGenDialog::setLang()
{
    setWindowTitle(text(Text::ParGenCaption));
    titleBand_->setDescription(text(Text::ParGenDescription));
    btnOk_->setText(text(Text::ParGenOk));
    btnCancel_->setText(text(Text::ParGenCancel));
    groupBox(ParGenGroup::BacnetType)->setTitle(text(Text::BacnetTypeGroup));
    groupBox(ParGenGroup::BacnetSerial)->setTitle(text(Text::SerialGroup));
    groupBox(ParGenGroup::Can)->setTitle(text(Text::CanGroup));
    // The BACnet group's caption follows the type.
    groupBox(ParGenGroup::Bacnet)
        ->setTitle(text(tessera::moveGroupBoxs(cbBacnetType_->currentIndex(), expanded_).bacnetGroupCaption));
    for (std::size_t row = 0; row < kParGenRowCount; ++row) {
        if (rowLabels_[row]) rowLabels_[row]->setText(text(kRowEntries[row]));
    }
    cbEnGat_->setText(text(kRowEntries[static_cast<std::size_t>(ParGenRow::Gateway)]));
    for (std::size_t group = 0; group < kParGenGroupCount; ++group) {
        collapse_[group]->setToolTip(plainToolTip(text(Text::CollapseHint)));
        expand_[group]->setToolTip(plainToolTip(text(Text::ExpandHint)));
    }
}

void ParGenDialog::showEvent(QShowEvent* event)
{
    formShow();
    QDialog::showEvent(event);
}

void ParGenDialog::formShow()
{
    const std::filesystem::path& file = session_.context.parGenFile;
    const ParGenLoad load = loadParGen(file);
    // The window still opens, with the defaults; the file stays as it is until OK.
    if (load.malformed()) services_.prompt.error(this, qText(formatIoError(*load.error)));
    showRecord(load.record);
    moveGroupBoxs();
    centreOnScreen();
    moveOntoScreen();
    btnOk_->setFocus(Qt::OtherFocusReason);
    // Filling the controls fired their change events; the load is no change.
    isChange_ = false;
}

void ParGenDialog::showRecord(const ParGen& record)
{
    cbBacnetType_->setCurrentIndex(record.bacnetMasterType);
    for (std::size_t octet = 0; octet < 4; ++octet) {
        addressEdits_[octet]->setText(qText(record.bacnetMasterIp[octet]));
        addressEdits_[4 + octet]->setText(qText(record.bacnetMasterSm[octet]));
        addressEdits_[8 + octet]->setText(qText(record.bacnetMasterGat[octet]));
    }
    cbEnGat_->setChecked(record.bacnetMasterEnGat);
    ePort_->setText(qText(record.bacnetMasterPort));
    eBacnetDevIde_->setText(qText(record.bacnetMasterDevInstance));
    cbBacnetSerBaud_->setCurrentIndex(record.bacnetMasterSerBaud);
    cbBacnetSerParity_->setCurrentIndex(record.bacnetMasterSerPar);
    eBacnetSerId_->setText(qText(record.bacnetMasterSerMacAddress));
    eBacnetSerMaxMaster_->setText(qText(record.bacnetMasterSerMaxMaster));
    eBacnetSerMaxInfoFrames_->setText(qText(record.bacnetMasterSerMaxInfoFrames));
    eBacnetSerDevIde_->setText(qText(record.bacnetMasterSerDevInstance));
    cbCanBaud_->setCurrentIndex(record.canBaudrate);
    // A longer name from a hand-edited file is shown whole and saved unchanged
    // unless the user edits it; typing is held to 15 characters otherwise.
    const std::pair<QLineEdit*, const std::string*> names[] = {
        {eBacnetNameStation_, &record.bacnetMasterIpDeviceName},
        {eBacnetSerNameStation_, &record.bacnetMasterSerDeviceName}};
    for (const auto& [edit, name] : names) {
        const QString text = qText(*name);
        edit->setMaxLength(std::max<int>(kDeviceNameMaxLength, static_cast<int>(text.size())));
        edit->setText(text);
    }
}

ParGen ParGenDialog::record() const
{
    ParGen record;
    record.bacnetMasterType = cbBacnetType_->currentIndex();
    for (std::size_t octet = 0; octet < 4; ++octet) {
        record.bacnetMasterIp[octet] = stdText(addressEdits_[octet]);
        record.bacnetMasterSm[octet] = stdText(addressEdits_[4 + octet]);
        record.bacnetMasterGat[octet] = stdText(addressEdits_[8 + octet]);
    }
    record.bacnetMasterEnGat = cbEnGat_->isChecked();
    record.bacnetMasterPort = stdText(ePort_);
    record.bacnetMasterIpDeviceName = stdText(eBacnetNameStation_);
    record.bacnetMasterDevInstance = stdText(eBacnetDevIde_);
    record.bacnetMasterSerBaud = cbBacnetSerBaud_->currentIndex();
    record.bacnetMasterSerPar = cbBacnetSerParity_->currentIndex();
    record.bacnetMasterSerDeviceName = stdText(eBacnetSerNameStation_);
    record.bacnetMasterSerMacAddress = stdText(eBacnetSerId_);
    record.bacnetMasterSerMaxMaster = stdText(eBacnetSerMaxMaster_);
    record.bacnetMasterSerMaxInfoFrames = stdText(eBacnetSerMaxInfoFrames_);
    record.bacnetMasterSerDevInstance = stdText(eBacnetSerDevIde_);
    record.canBaudrate = cbCanBaud_->currentIndex();
    return record;
}

void ParGenDialog::moveGroupBoxs()
{
    const ParGenLayout layout = tessera::moveGroupBoxs(cbBacnetType_->currentIndex(), expanded_);
    for (std::size_t i = 0; i < kParGenGroupCount; ++i) {
        const ParGenGroupLayout& placed = layout.groups[i];
        groups_[i]->setGeometry(kParGenGroupLeft, placed.top, kParGenGroupWidth, placed.height);
        groups_[i]->setVisible(placed.visible);
        collapse_[i]->setVisible(placed.expanded);
        expand_[i]->setVisible(!placed.expanded);
    }
    groupBox(ParGenGroup::Bacnet)->setTitle(text(layout.bacnetGroupCaption));
    for (std::size_t row = 0; row < kParGenRowCount; ++row) {
        for (QWidget* widget : rowWidgets_[row]) widget->setVisible(layout.rows[row]);
    }
    btnOk_->move(btnOk_->x(), layout.buttonsTop);
    btnCancel_->move(btnCancel_->x(), layout.buttonsTop);
    const bool grows = layout.clientHeight > height();
    setFixedSize(layout.clientWidth, layout.clientHeight);
    titleBand_->resize(layout.clientWidth, TitleBand::kLargeHeight);
    if (grows) keepInsideScreen();
}

void ParGenDialog::collapseGroup(ParGenGroup group)
{
    expanded_[group] = false;
    moveGroupBoxs();
}

void ParGenDialog::expandGroup(ParGenGroup group)
{
    expanded_[group] = true;
    moveGroupBoxs();
}

const QScreen* ParGenDialog::ownScreen() const
{
    return parentWidget() ? parentWidget()->screen() : screen();
}

void ParGenDialog::centreOnScreen()
{
    const QScreen* screen = ownScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void ParGenDialog::keepInsideScreen()
{
    const QScreen* screen = ownScreen();
    if (!screen || !isVisible()) return;
    // MS/TP makes the window 167 pixels taller: OK and Cancel must stay on a
    // small screen. A window taller than the screen keeps its top visible.
    const QRect area = screen->availableGeometry();
    const int frameHeight = frameGeometry().height() - geometry().height() + height();
    const int bottomOverflow = frameGeometry().top() + frameHeight - (area.bottom() + 1);
    if (bottomOverflow <= 0) return;
    move(pos().x(), std::max(area.top(), pos().y() - bottomOverflow));
}

void ParGenDialog::moveOntoScreen()
{
    const QScreen* screen = ownScreen();
    if (!screen) return;
    const int screenTop = screen->geometry().top();
    if (pos().y() < screenTop) move(pos().x(), screenTop);
}

QString ParGenDialog::text(Text entry) const
{
    return uiText(session_.strings, entry);
}

void ParGenDialog::onChange()
{
    isChange_ = true;
}

void ParGenDialog::btnOkClick()
{
    const ParGen values = record();
    if (const auto failure = controlloDati(values)) {
        services_.prompt.error(this, qText(formatCheckFailure(*failure, session_.strings)));
        return;
    }
    const std::filesystem::path& file = session_.context.parGenFile;
    if (IoResult saved = saveParGen(file, values); !saved) {
        services_.prompt.error(this, qText(formatIoError(saved.error())));
        return;
    }
    accept();
}

void ParGenDialog::btnCancelClick()
{
    if (isChange_ && !services_.prompt.ask(this, text(Text::ExitWithoutSaving))) return;
    reject();
}

bool ParGenDialog::event(QEvent* event)
{
    // FormActivate: a window dragged above the screen comes back to its top.
    if (event->type() == QEvent::WindowActivate) moveOntoScreen();
    return QDialog::event(event);
}

void ParGenDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Cancel button, question included; only the close box
    // leaves without asking.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ParGenDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QStringLiteral(".")) {
        const auto found = std::find(addressEdits_.begin(), addressEdits_.end(), watched);
        if (found != addressEdits_.end()) {
            // The dot moves on to the next octet and is never typed.
            const auto next = nextAddressEdit(static_cast<AddressEdit>(found - addressEdits_.begin()));
            if (next) {
                QLineEdit* target = addressEdit(*next);
                if (target->isEnabled() && target->isVisible()) target->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessera
