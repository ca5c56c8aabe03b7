#include "ui/app/about_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "ui/widgets/keyboard.h"
#include "ui/widgets/window_style.h"

namespace tessera {
namespace {

// The logo: a small mosaic of tiles, drawn rather than shipped as a picture.
QPixmap drawLogo(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tiles[] = {{38, 84, 124}, {239, 71, 111},  {255, 209, 102}, {6, 214, 160}, {17, 138, 178},
                            {38, 84, 124}, {255, 209, 102}, {6, 214, 160},   {239, 71, 111}};
    const double gap = size * 0.04;
    const double tile = (size - 4 * gap) / 3.0;
    for (int i = 0; i < 9; ++i) {
        const QRectF rect(gap + (i % 3) * (tile + gap), gap + (i / 3) * (tile + gap), tile, tile);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tiles[i]);
        painter.drawRoundedRect(rect, tile * 0.18, tile * 0.18);
    }
    return pixmap;
}

} // namespace

AboutDialog::AboutDialog(Services& services, QWidget* parent)
    : QDialog(parent), services_(services), image2_(new QLabel(this))
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("About"));

    image2_->setGeometry(32, 24, 81, 81);
    image2_->setPixmap(drawLogo(81));
    image2_->setCursor(Qt::PointingHandCursor);
    image2_->installEventFilter(this);

    labels_[1] = addLabel(QStringLiteral("Software Tessera "), 128, 24);
    labels_[1]->setFont(captionFont(12, true));
    labels_[1]->adjustSize();
    labels_[2] = addLabel(QString::fromUtf8(kSwDesc.data(), static_cast<int>(kSwDesc.size())), 128, 39);
    labels_[6] = addLabel(QStringLiteral("Software Code : "), 128, 62);
    labels_[9] = addLabel(QString::fromUtf8(kSwCode.data(), static_cast<int>(kSwCode.size())), 240, 62);
    labels_[3] = addLabel(QStringLiteral("Version :"), 128, 77);
    labels_[10] = addLabel(QString::fromUtf8(kSwVersion.data(), static_cast<int>(kSwVersion.size())), 240, 77);
    labels_[8] = addLabel(QStringLiteral("Document Code :"), 128, 93);
    labels_[12] = addLabel(QStringLiteral("VM31840"), 240, 93);
    labels_[4] = addLabel(QString::fromUtf8(kMakerHost.data(), static_cast<int>(kMakerHost.size())), 297, 131);
    labels_[4]->setCursor(Qt::PointingHandCursor);
    labels_[4]->installEventFilter(this);
    // At 297,131 where the host fits; a longer host moves left to stay inside.
    labels_[4]->move(std::min(297, 406 - 4 - labels_[4]->width()), 131);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setGeometry(32, 115, 81, 22);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    enableKeyboardUse(this);
    setFixedSize(406, 148);
}

QLabel* AboutDialog::addLabel(const QString& text, int left, int top)
{
    auto* label = plainLabel(this, text);
    label->setFont(captionFont(11, false));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* AboutDialog::label(int number) const
{
    return number >= 0 && number < 13 ? labels_[number] : nullptr;
}

void AboutDialog::openHomePage()
{
    services_.urlOpener.open(QUrl(QString::fromStdString(homePageUrl())));
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == image2_ || watched == labels_[4]) && event->type() == QEvent::MouseButtonRelease) {
        openHomePage();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessera
