#pragma once

#include <functional>

class QTabWidget;
class QWidget;

namespace tessera {

// Keyboard use of a window: Enter (or the keypad's Enter) presses the focused
// push button, as Space does, and the focus is drawn from the window's first
// showing on, not only after the first Tab. Call once, after the window's
// buttons exist; buttons created later are covered too.
void enableKeyboardUse(QWidget* window);

// Ctrl+PageDown and Ctrl+PageUp show the next and the previous tab, wherever
// the keyboard is in the window (Ctrl+Tab may belong to a table there).
void addTabKeys(QTabWidget* tabs);

// Enter (or the keypad's Enter) in the field runs `action` and goes no
// further: the field confirms its window (New Configuration's name, the EDE
// window's address).
void confirmOnEnter(QWidget* field, std::function<void()> action);

} // namespace tessera
