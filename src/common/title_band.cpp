#include "common/title_band.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/window_style.h"

namespace tessera {
namespace {

constexpr int kLargeLeft = 16;
constexpr int kLargeCodeTop = 8;
constexpr int kLargeDescriptionTop = 42;

} // namespace

TitleBand::TitleBand(const QString& swCode, Size size, QWidget* parent)
    : QWidget(parent), size_(size), code_(new QLabel(swCode, this)), description_(new QLabel(this))
{
    // Both show texts as they are, never as markup.
    code_->setTextFormat(Qt::PlainText);
    description_->setTextFormat(Qt::PlainText);
    if (size == Size::Large) {
        styleGreyLabel(code_, 30, false);
        styleGreyLabel(description_, 13, true);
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
    description_->setText(text);
    if (size_ == Size::Large) {
        description_->adjustSize();
        // A long description stops at the band's right margin.
        description_->resize(std::min(description_->width(), width() - kLargeLeft - 8), description_->height());
    }
}

void TitleBand::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size_ == Size::Large) setDescription(description_->text());
}

} // namespace tessera
