#include "ui/widgets/dialog_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/widgets/title_band.h"
#include "ui/widgets/window_style.h"

namespace tessera {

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

void layOutDialog(QWidget* dialog, TitleBand* title, const QList<QWidget*>& body, bool stretchLast,
                  const QList<QWidget*>& buttons)
{
    layOutDialog(dialog, title, body, stretchLast && !body.isEmpty() ? body.back() : nullptr, buttons);
}

void layOutDialog(QWidget* dialog, TitleBand* title, const QList<QWidget*>& body, QWidget* stretched,
                  const QList<QWidget*>& buttons)
{
    auto* bodyLayout = new QVBoxLayout;
    bodyLayout->setContentsMargins(16, 8, 16, 8);
    for (QWidget* widget : body) bodyLayout->addWidget(widget, widget == stretched ? 1 : 0);
    if (!stretched) bodyLayout->addStretch(1);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(bodyLayout, 1);
    layout->addWidget(createButtonPanel(dialog, buttons));
}

TitleBand* setUpResizableDialog(QDialog* dialog, const QString& swCode)
{
    applyWindowBackground(dialog);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint);
    dialog->setSizeGripEnabled(true);
    return new TitleBand(swCode, TitleBand::Size::Compact, dialog);
}

} // namespace tessera
