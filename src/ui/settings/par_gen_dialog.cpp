#include "ui/settings/par_gen_dialog.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include "core/base/file_names.h"
#include "core/language/io_error_text.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/settings/par_gen_check.h"
#include "core/settings/par_gen_file.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/saving_lock.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

// Design of the rows inside the groups: labels on the left, single controls
// in a column on the right, the address edits in a line under their caption.
constexpr int kLabelLeft = 16;
constexpr int kLabelWidth = 140;
constexpr int kControlLeft = 160;
constexpr int kControlWidth = 120;
constexpr int kCaptionHeight = 17;
constexpr int kCaptionToEdits = 17;
constexpr int kOctetWidth = 48;
constexpr int kDotWidth = 14;

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonsGap = 13;
// However small the screen, this much of the groups stays in view.
constexpr int kLeastGroupsHeight = 160;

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

void fillList(QComboBox* list, const auto& items)
{
    for (std::string_view item : items) list->addItem(QString::fromUtf8(item.data(), static_cast<int>(item.size())));
}

} // namespace

ParGenDialog::ParGenDialog(Session& session, Services& services, QWidget* parent)
    : QDialog(parent), session_(session), services_(services), openingErrors_(*this, services.prompt)
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    createControls();
    setFocusOrder();
    enableKeyboardUse(this);
    cbBacnetType()->setCurrentIndex(kBacnetIp);
    // Replaced by the stored choice at every opening.
    list(ParGenField::SerBaud)->setCurrentIndex(static_cast<int>(kSerialBaudItems.size()) - 1);
    moveGroupBoxs();
    setLang();
}

void ParGenDialog::createControls()
{
    resize(kParGenClientWidth, height());
    // The title band and the groups stand on a page that scrolls only when
    // the window is taller than the screen's free area (MS/TP on a laptop
    // with a taskbar); OK and Cancel stay in view below it.
    groupsArea_ = new QScrollArea(this);
    groupsArea_->setFrameShape(QFrame::NoFrame);
    groupsArea_->setFocusPolicy(Qt::NoFocus);
    groupsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groupsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page_ = new QWidget;
    groupsArea_->setWidget(page_);
    groupsArea_->viewport()->setAutoFillBackground(false);
    page_->setAutoFillBackground(false);
    // Whatever moves the keyboard (Tab, the '.' of an address, a failed OK)
    // brings its control into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && page_->isAncestorOf(now)) groupsArea_->ensureWidgetVisible(now);
    });
    titleBand_ = new TitleBand(qText(session_.context.swCode), TitleBand::Size::Large, page_);

    for (std::size_t i = 0; i < kParGenGroupCount; ++i) groups_[i] = createGroup(static_cast<ParGenGroup>(i));
    for (std::size_t row = 0; row < kParGenRowCount; ++row) addRow(static_cast<ParGenRow>(row));
    // The type also lays the groups out anew.
    connect(cbBacnetType(), &QComboBox::currentIndexChanged, this, [this] { moveGroupBoxs(); });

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
    auto* box = new QGroupBox(page_);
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

void ParGenDialog::addRow(ParGenRow row)
{
    const ParGenRowSpec& description = parGenRow(row);
    QGroupBox* group = groupBox(description.group);
    const auto at = static_cast<std::size_t>(row);
    if (description.addressLine) {
        QWidget* caption = nullptr;
        if (description.captionFlag) {
            caption = addValueControl(*description.captionFlag, group, kLabelLeft - 1, description.top,
                                      kControlLeft + kControlWidth - kLabelLeft);
        } else {
            caption = rowLabels_[at] = addLabel(group, description.top, kControlLeft + kControlWidth - kLabelLeft);
            caption->resize(caption->width(), kCaptionHeight);
        }
        addAddressLine(row, caption);
        return;
    }
    QLabel* label = rowLabels_[at] = addLabel(group, description.top, kLabelWidth);
    QWidget* control = addValueControl(description.field, group, kControlLeft, description.top, kControlWidth);
    rowControls_[at] = control;
    rowWidgets_[at] = {label, control};
}

QLabel* ParGenDialog::addLabel(QWidget* parent, int top, int width)
{
    auto* label = plainLabel(parent);
    label->setGeometry(kLabelLeft, top, width, kParGenRowHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QWidget* ParGenDialog::addValueControl(ParGenField field, QWidget* parent, int left, int top, int width)
{
    const ParGenFieldSpec& description = parGenField(field);
    QWidget* control = nullptr;
    switch (description.kind) {
    case ParGenKind::Text: {
        auto* edit = new QLineEdit(parent);
        if (description.maxLength > 0) edit->setMaxLength(description.maxLength);
        connect(edit, &QLineEdit::textChanged, this, &ParGenDialog::onChange);
        control = edit;
        break;
    }
    case ParGenKind::ListIndex: {
        auto* list = new QComboBox(parent);
        list->setEditable(false);
        fillList(list, description.items);
        connect(list, &QComboBox::currentIndexChanged, this, &ParGenDialog::onChange);
        control = list;
        break;
    }
    case ParGenKind::Flag: {
        // The check box only marks a change; the gateway edits stay editable either way.
        auto* box = new QCheckBox(parent);
        connect(box, &QCheckBox::toggled, this, &ParGenDialog::onChange);
        control = box;
        break;
    }
    }
    control->setGeometry(left, top, width,
                         description.kind == ParGenKind::Flag ? kCaptionHeight + 2 : kParGenRowHeight);
    fieldControls_[static_cast<std::size_t>(field)] = control;
    return control;
}

void ParGenDialog::addAddressLine(ParGenRow row, QWidget* caption)
{
    const ParGenRowSpec& description = parGenRow(row);
    const auto at = static_cast<std::size_t>(row);
    rowWidgets_[at] = {caption};
    // Four edits a row: the IP address, the subnet mask and the gateway, in this order.
    const std::size_t firstEdit = 4 * (at - static_cast<std::size_t>(ParGenRow::IpAddress));
    QWidget* parent = caption->parentWidget();
    const int editTop = description.top + kCaptionToEdits + 2;
    for (std::size_t octet = 0; octet < 4; ++octet) {
        const int left = kLabelLeft + static_cast<int>(octet) * (kOctetWidth + kDotWidth);
        auto* edit = static_cast<QLineEdit*>(
            addValueControl(parGenFieldAt(description.field, octet), parent, left, editTop, kOctetWidth));
        edit->installEventFilter(this);
        addressEdits_[firstEdit + octet] = edit;
        rowWidgets_[at].append(edit);
        if (octet == 3) break;
        auto* dot = new QLabel(QStringLiteral("."), parent);
        dot->setGeometry(left + kOctetWidth, editTop, kDotWidth, kParGenRowHeight);
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        rowWidgets_[at].append(dot);
    }
    rowControls_[at] = addressEdits_[firstEdit];
}

QLineEdit* ParGenDialog::edit(ParGenField field) const
{
    return qobject_cast<QLineEdit*>(fieldControl(field));
}

QComboBox* ParGenDialog::list(ParGenField field) const
{
    return qobject_cast<QComboBox*>(fieldControl(field));
}

QCheckBox* ParGenDialog::cbEnGat() const
{
    return qobject_cast<QCheckBox*>(fieldControl(ParGenField::EnGat));
}

void ParGenDialog::setFocusOrder()
{
    using F = ParGenField;
    auto groupToggles = [this](ParGenGroup group) {
        return QList<QWidget*>{collapse_[index(group)], expand_[index(group)]};
    };
    auto controls = [this](std::initializer_list<F> fields) {
        QList<QWidget*> widgets;
        for (F field : fields) widgets.append(fieldControl(field));
        return widgets;
    };
    QList<QWidget*> order{btnOk_, btnCancel_, cbBacnetType()};
    order += groupToggles(ParGenGroup::BacnetType);
    for (QLineEdit* edit : addressEdits_) order.append(edit);
    order += controls({F::EnGat, F::Port, F::IpDeviceName, F::DevInstance});
    order += groupToggles(ParGenGroup::Bacnet);
    order +=
        controls({F::SerDeviceName, F::SerBaud, F::SerPar, F::SerMacAddress, F::SerMaxMaster, F::SerMaxInfoFrames});
    order += groupToggles(ParGenGroup::BacnetSerial);
    order += controls({F::SerDevInstance, F::CanBaudrate});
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
        ->setTitle(text(tessera::moveGroupBoxs(cbBacnetType()->currentIndex(), expanded_).bacnetGroupCaption));
    for (std::size_t row = 0; row < kParGenRowCount; ++row) {
        if (rowLabels_[row]) rowLabels_[row]->setText(text(kParGenRows[row].label));
    }
    cbEnGat()->setText(text(parGenRow(ParGenRow::Gateway).label));
    for (std::size_t group = 0; group < kParGenGroupCount; ++group) {
        collapse_[group]->setToolTip(plainToolTip(text(Text::CollapseHint)));
        expand_[group]->setToolTip(plainToolTip(text(Text::ExpandHint)));
    }
}

void ParGenDialog::setVisible(bool visible)
{
    const OpeningErrors::Showing showing(openingErrors_, visible);
    QDialog::setVisible(visible);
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
    // The window still opens, with the defaults; the file stays as it is
    // until OK, which asks before it replaces what it could not read.
    fileUnreadable_ = load.malformed();
    if (fileUnreadable_) openingErrors_.error(qText(formatIoError(*load.error, session_.strings)));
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
    for (std::size_t i = 0; i < kParGenFieldCount; ++i) {
        const auto field = static_cast<ParGenField>(i);
        QWidget* control = fieldControl(field);
        switch (parGenField(field).kind) {
        case ParGenKind::Text: {
            auto* edit = static_cast<QLineEdit*>(control);
            const QString text = qText(record.stored(field));
            // A longer name from a hand-edited file is shown whole and saved
            // unchanged unless the user edits it; typing is held to the limit otherwise.
            if (const int limit = parGenField(field).maxLength; limit > 0) {
                edit->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
            }
            edit->setText(text);
            break;
        }
        case ParGenKind::ListIndex:
            static_cast<QComboBox*>(control)->setCurrentIndex(record.listIndex(field));
            break;
        case ParGenKind::Flag:
            static_cast<QCheckBox*>(control)->setChecked(record.isSet(field));
            break;
        }
    }
}

ParGen ParGenDialog::record() const
{
    ParGen record;
    for (std::size_t i = 0; i < kParGenFieldCount; ++i) {
        const auto field = static_cast<ParGenField>(i);
        const QWidget* control = fieldControl(field);
        switch (parGenField(field).kind) {
        case ParGenKind::Text:
            record.setStored(field, static_cast<const QLineEdit*>(control)->text().toStdString());
            break;
        case ParGenKind::ListIndex:
            record.setStored(field, std::to_string(static_cast<const QComboBox*>(control)->currentIndex()));
            break;
        case ParGenKind::Flag:
            record.setStored(field, static_cast<const QCheckBox*>(control)->isChecked() ? "1" : "0");
            break;
        }
    }
    return record;
}

void ParGenDialog::moveGroupBoxs()
{
    const ParGenLayout layout = tessera::moveGroupBoxs(cbBacnetType()->currentIndex(), expanded_);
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
    // The page ends with the last group; what the screen cannot hold of it scrolls.
    const int pageHeight = layout.buttonsTop - kParGenButtonsGap;
    page_->resize(layout.clientWidth, pageHeight);
    const int cut = std::clamp(layout.clientHeight - heightLimit(), 0, std::max(0, pageHeight - kLeastGroupsHeight));
    groupsArea_->setVerticalScrollBarPolicy(cut > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int scrollBarWidth = cut > 0 ? groupsArea_->verticalScrollBar()->sizeHint().width() : 0;
    groupsArea_->setGeometry(0, 0, layout.clientWidth + scrollBarWidth, pageHeight - cut);
    btnOk_->move(btnOk_->x(), layout.buttonsTop - cut);
    btnCancel_->move(btnCancel_->x(), layout.buttonsTop - cut);
    const bool grows = layout.clientHeight - cut > height();
    setFixedSize(layout.clientWidth + scrollBarWidth, layout.clientHeight - cut);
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

int ParGenDialog::heightLimit() const
{
    const QScreen* screen = ownScreen();
    if (!screen) return std::numeric_limits<int>::max();
    // Known once the window exists: Windows' title bar and border.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return screen->availableGeometry().height() - frame.top() - frame.bottom();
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
        // The keyboard goes to the value in error, its text selected, so the correction is typed straight in.
        QWidget* control = fieldControl(static_cast<ParGenField>(failure->column));
        if (control && control->isVisible()) {
            control->setFocus(Qt::OtherFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
        }
        return;
    }
    const std::filesystem::path& file = session_.context.parGenFile;
    std::error_code error;
    if (const std::filesystem::path stored = findNameInAnyCase(file).path;
        fileUnreadable_ && std::filesystem::exists(stored, error)) {
        const QString question = text(Text::ParGenOverwriteQuestion) + '\n' + qText(utf8FromPath(stored));
        if (!services_.prompt.ask(this, question)) return;
    }
    const std::optional<ConfigurationLock> lock =
        lockForSaving(this, session_.strings, services_.prompt, file.parent_path());
    if (!lock) return;
    if (IoResult saved = saveParGen(file, values); !saved) {
        services_.prompt.error(this, qText(formatIoError(saved.error(), session_.strings)));
        return;
    }
    fileUnreadable_ = false;
    accept();
}

void ParGenDialog::btnCancelClick()
{
    if (isChange_ && !services_.prompt.ask(this, text(Text::ExitWithoutSaving))) return;
    reject();
}

bool ParGenDialog::event(QEvent* event)
{
    // On activation: a window dragged above the screen comes back to its top.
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
