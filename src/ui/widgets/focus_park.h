#pragma once

#include <QPointer>
#include <QWidget>

namespace tessera {

// A control disabled or hidden while its window waits hands the keyboard
// focus to the next control of the window, often OK or Next, where a second
// Space or Enter would commit. Parked first, the focus rests on a harmless
// control instead (one whose Space and Enter change nothing) and comes back
// after the wait.
class FocusPark {
public:
    // Before control is disabled or hidden: when it holds the focus, the
    // focus moves to harmless.
    void park(QWidget* control, QWidget* harmless);
    // After the wait: the parked control (or instead, when given) takes the
    // focus back, if the focus still rests where it was parked and the
    // control can take it.
    void giveBack(QWidget* instead = nullptr);

private:
    QPointer<QWidget> parked_;
    QPointer<QWidget> harmless_;
};

} // namespace tessera
