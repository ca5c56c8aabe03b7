#pragma once

#include <functional>

class QProgressDialog;
class QWidget;

namespace tessera {

// A window-modal progress dialog for work its window drives with a timer:
// shown at once when shown, kept until it is ended, and its Cancel button or
// Escape calls cancel.
QProgressDialog* createWorkProgress(QWidget* parent, std::function<void()> cancel);

// Hides it without its canceled signal, and gives the keys back to window,
// not to whichever window the system activates next.
void endWorkProgress(QProgressDialog* progress, QWidget* window);

} // namespace tessera
