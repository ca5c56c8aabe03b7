#include "common/window_style.h"

#include <QLabel>
#include <QPalette>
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

void styleGreyLabel(QLabel* label, int pixelSize, bool bold)
{
    label->setFont(captionFont(pixelSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kCaptionGrey);
    label->setPalette(palette);
}

} // namespace tessera
