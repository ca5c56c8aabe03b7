#include "ui/widgets/title_band.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

constexpr int kLargeLeft = 16;
constexpr int kLargeCodeTop = 8;
constexpr int kLargeDescriptionTop = 42;
constexpr int kLargeDescriptionPixels = 13;
constexpr int kSmallestDescriptionPixels = 11;

} // namespace

TitleBand::TitleBand(const QString& swCode, Size size, QWidget* parent)
    : QWidget(parent), size_(size), code_(new QLabel(swCode, this)), description_(new QLabel(this))
{
    // Both show texts as they are, never as markup.
    code_->setTextFormat(Qt::PlainText);
    description_->setTextFormat(Qt::PlainText);
    if (size == Size::Large) {
        styleGreyLabel(code_, 30, false);
        styleGreyLabel(description_, kLargeDescriptionPixels, true);
        code_->move(kLargeLeft, kLargeCodeTop);
        code_->adjustSize();
        description_->move(kLargeLeft, kLargeDescriptionTop);
        setGeometry(0, 0, parent->width(), kLargeHeight);
        return;
    }
    styleGreyLabel(code_, 24, false);
    styleGreyLabel(description_, 12, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 4);
    layout->setSpacing(0);
    layout->addWidget(code_);
    layout->addWidget(description_);
}

void TitleBand::setDescription(const QString& text)
{
    text_ = text;
    description_->setText(text);
    if (size_ != Size::Large) return;
    // A translation longer than the fixed band takes a smaller type, and
    // beyond that stops at the band's right margin with an ellipsis.
    const int room = width() - kLargeLeft - 8;
    int pixels = kLargeDescriptionPixels;
    while (pixels > kSmallestDescriptionPixels &&
           QFontMetrics(captionFont(pixels, true)).horizontalAdvance(text) > room) {
        --pixels;
    }
    description_->setFont(captionFont(pixels, true));
    const QString shown = description_->fontMetrics().elidedText(text, Qt::ElideRight, room);
    description_->setText(shown);
    description_->setToolTip(shown == text ? QString() : plainToolTip(text));
    description_->adjustSize();
}

void TitleBand::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size_ == Size::Large) setDescription(text_);
}

} // namespace tessera
