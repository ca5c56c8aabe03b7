#include "ui/widgets/focus_park.h"

namespace tessera {

void FocusPark::park(QWidget* control, QWidget* harmless)
{
    parked_ = nullptr;
    harmless_ = nullptr;
    QWidget* focus = control->window()->focusWidget();
    if (focus != control && !control->isAncestorOf(focus)) return;
    parked_ = control;
    harmless->setFocus(Qt::OtherFocusReason);
    // The focus may rest on the harmless control's proxy (a tab widget's tabs).
    QWidget* resting = control->window()->focusWidget();
    harmless_ = resting && resting != control ? resting : harmless;
}

void FocusPark::giveBack(QWidget* instead)
{
    QWidget* control = instead && parked_ ? instead : parked_.data();
    QWidget* harmless = harmless_;
    parked_ = nullptr;
    harmless_ = nullptr;
    if (!control || !harmless || !control->isEnabled() || !control->isVisible()) return;
    // A user who moved on meanwhile keeps the focus where it is now.
    if (control->window()->focusWidget() != harmless) return;
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace tessera
