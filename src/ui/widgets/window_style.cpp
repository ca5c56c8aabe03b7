#include "ui/widgets/window_style.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

#include "ui/widgets/accelerators.h"
#include <QWidget>

namespace tessera {

QFont captionFont(int pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void applyWindowBackground(QWidget* window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kWindowBackground);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void centreOnScreen(QWidget* window)
{
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

int widthForTitle(const QString& title)
{
    // The icon, the close box and the margins of a title bar as Windows and
    // the common Linux desktops draw it; the desktop tells neither before
    // the window is shown.
    constexpr int kTitleBarRoom = 120;
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    // Title bars set their text bold on many desktops.
    QFont bold = titleFont;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoom;
}

void styleGreyLabel(QLabel* label, int pixelSize, bool bold)
{
    label->setFont(captionFont(pixelSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kCaptionGrey);
    label->setPalette(palette);
}

QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString plainToolTip(const QString& text)
{
    // Only a text Qt would take for markup needs the escape.
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

void setFittedText(QPushButton* button, const QString& text)
{
    // The caption's Alt mark takes no room on the button.
    const QString plain = withoutAccelerator(text);
    // The width the button would ask for, measured the way QPushButton does.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QFontMetrics metrics = button->fontMetrics();
    const int textWidth = metrics.horizontalAdvance(plain);
    const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    const QSize contents(textWidth + iconWidth, std::max(metrics.height(), button->iconSize().height()));
    const int wanted = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, button).width();

    const bool fits = wanted <= button->width();
    const int room = button->width() - (wanted - textWidth);
    button->setText(fits ? text : metrics.elidedText(plain, Qt::ElideRight, room).replace('&', QStringLiteral("&&")));
    // A cut caption loses its mark, not its Alt key.
    if (!fits) button->setShortcut(QKeySequence::mnemonic(text));
    button->setToolTip(fits ? QString() : plainToolTip(plain));
}

} // namespace tessera
