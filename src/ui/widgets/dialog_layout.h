#pragma once

#include <QWidget>

class QDialog;

namespace tessera {

class TitleBand;

// How the band of buttons takes a width too small for them side by side:
// it is the dialog's minimum, or the buttons go on in a second line.
enum class ButtonRows { One, AsTheWidthAllows };

// The band at the bottom of a dialog holding its buttons on the right.
QWidget* createButtonPanel(QWidget* parent, const QList<QWidget*>& buttons, ButtonRows rows = ButtonRows::One);

// Stacks a dialog's title band, its body widgets (the last one stretching when
// stretchLast is set, else a stretch below them) and its button band.
void layOutDialog(QWidget* dialog, TitleBand* title, const QList<QWidget*>& body, bool stretchLast,
                  const QList<QWidget*>& buttons, ButtonRows rows = ButtonRows::One);
// The same with `stretched`, one of the body widgets, taking the height the others leave.
void layOutDialog(QWidget* dialog, TitleBand* title, const QList<QWidget*>& body, QWidget* stretched,
                  const QList<QWidget*>& buttons, ButtonRows rows = ButtonRows::One);

// The frame of a window the user may enlarge (the tables, the import, the memory map): the window's
// background, maximise and close buttons, a size grip; gives its compact title band showing the code.
TitleBand* setUpResizableDialog(QDialog* dialog, const QString& swCode);

} // namespace tessera
