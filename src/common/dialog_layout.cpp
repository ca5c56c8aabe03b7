#include "common/dialog_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "common/editing_table.h"
#include "common/title_band.h"
#include "common/window_style.h"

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

TitleBand* setUpResizableDialog(QDialog* dialog, const QString& swCode)
{
    applyWindowBackground(dialog);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint);
    dialog->setSizeGripEnabled(true);
    return new TitleBand(swCode, TitleBand::Size::Compact, dialog);
}

namespace {

// What the desktop's frame takes around a window where the system does not
// tell it before the window is mapped (X11): a title bar and borders.
constexpr QSize kFrameEstimate{16, 40};

// The desktop's frame around a window: the system's (Windows knows it once
// the window exists), else the estimate.
QSize frameAround(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins margins = handle->frameMargins();
        if (!margins.isNull()) return {margins.left() + margins.right(), margins.top() + margins.bottom()};
    }
    return kFrameEstimate;
}

} // namespace

void fitTableWindow(QWidget* window, const QList<const EditingTable*>& tables)
{
    const QWidget* parent = window->parentWidget();
    const QScreen* screen = parent ? parent->screen() : window->screen();
    if (!screen || tables.isEmpty()) return;
    if (window->layout()) window->layout()->activate();
    QSize needed;
    for (const EditingTable* table : tables) needed = needed.expandedTo(table->neededSize());
    const QSize around = window->size() - tables.front()->size();
    const QSize room = screen->availableGeometry().size() - frameAround(window);
    window->resize((around + needed).boundedTo(room).expandedTo(window->minimumSize()));
    centreOnScreen(window);
}

} // namespace tessera
