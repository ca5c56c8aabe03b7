#include "common/title_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/window_style.h"

namespace tessera {

TitlePanel::TitlePanel(const QString& swCode, QWidget* parent)
    : QWidget(parent), swCode_(new QLabel(swCode, this)), swDesc_(new QLabel(this))
{
    styleGreyLabel(swCode_, 24, false);
    styleGreyLabel(swDesc_, 12, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 4);
    layout->setSpacing(0);
    layout->addWidget(swCode_);
    layout->addWidget(swDesc_);
}

void TitlePanel::setDescription(const QString& text)
{
    swDesc_->setText(text);
}

QWidget* createButtonPanel(QWidget* parent, const QList<QWidget*>& buttons)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addStretch(1);
    for (QWidget* button : buttons) {
        button->setMinimumWidth(81);
        layout->addWidget(button);
    }
    return panel;
}

void layOutDialog(QWidget* dialog, TitlePanel* title, const QList<QWidget*>& body, bool stretchLast,
                  const QList<QWidget*>& buttons)
{
    auto* bodyLayout = new QVBoxLayout;
    bodyLayout->setContentsMargins(16, 8, 16, 8);
    for (QWidget* widget : body) bodyLayout->addWidget(widget, stretchLast && widget == body.back() ? 1 : 0);
    if (!stretchLast) bodyLayout->addStretch(1);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(bodyLayout, 1);
    layout->addWidget(createButtonPanel(dialog, buttons));
}

} // namespace tessera
