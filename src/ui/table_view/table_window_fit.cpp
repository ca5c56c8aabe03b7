#include "ui/table_view/table_window_fit.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "ui/table_view/editing_table.h"
#include "ui/widgets/window_style.h"

namespace tessera {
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

void TableWindowFit::atOpening(QWidget* window, const QList<const EditingTable*>& tables)
{
    if (fitted_ && window->size() != *fitted_) sizedByUser_ = true;
    if (sizedByUser_) return;
    fitTableWindow(window, tables);
    fitted_ = window->size();
}

} // namespace tessera
