#include "ui/widgets/dialog_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/widgets/flow_layout.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/window_style.h"

namespace tessera {

QWidget* createButtonPanel(QWidget* parent, const QList<QWidget*>& buttons, ButtonRows rows)
{
    auto* panel = new QWidget(parent);
    QLayout* layout = nullptr;
    if (rows == ButtonRows::AsTheWidthAllows) {
        layout = new FlowLayout(panel);
    } else {
        auto* row = new QHBoxLayout(panel);
        row->addStretch(1);
        layout = row;
    }
    layout->setContentsMargins(8, 6, 8, 8);
    for (QWidget* button : buttons) {
        button->setMinimumWidth(81);
        layout->addWidget(button);
    }
    return panel;
}

void layOutDialog(QWidget* dialog, TitleBand* title, const QList<QWidget*>& body, bool stretchLast,
                  const QList<QWidget*>& buttons, ButtonRows rows)
{
    layOutDialog(dialog, title, body, stretchLast && !body.isEmpty() ? body.back() : nullptr, buttons, rows);
}

void layOutDialog(QWidget* dialog, TitleBand* title, const QList<QWidget*>& body, QWidget* stretched,
                  const QList<QWidget*>& buttons, ButtonRows rows)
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
    layout->addWidget(createButtonPanel(dialog, buttons, rows));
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
