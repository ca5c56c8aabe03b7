#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QPushButton;
class QWidget;

namespace tessera {

// The look shared by the configurator's windows.
inline const QColor kWindowBackground{248, 247, 237};
inline const QColor kCaptionGrey{110, 110, 110};
// What fails a check: the mark of a cell, the text of a problem.
inline const QColor kProblemRed{211, 47, 47};
// A problem among results in a list of them: darker, readable as text on alternating rows.
inline const QColor kResultProblemRed{170, 0, 0};

// Pixel sizes rather than points, so the fixed layouts hold on every screen.
QFont captionFont(int pixelSize, bool bold);

// Paints a window's background in the configurator's colour.
void applyWindowBackground(QWidget* window);

// Centres a window on the screen of its parent (its own when it has none).
void centreOnScreen(QWidget* window);

// The width a window of fixed size needs for the desktop to show its whole
// title: the title in the title bar's font beside the bar's icon and close
// box. A translated title may need more than the window's own layout.
int widthForTitle(const QString& title);

// A label in grey type of the given size.
void styleGreyLabel(QLabel* label, int pixelSize, bool bold);

// A label that shows its text as it is, never as markup: names, paths, file
// contents and texts of language files all go on screen through these.
QLabel* plainLabel(QWidget* parent, const QString& text = {});

// A tooltip that shows its text as it is: a tooltip takes text that looks
// like markup for markup, so such a text is escaped; any other stays as it is.
QString plainToolTip(const QString& text);

// A caption for a button of fixed size: the whole text when it fits beside
// the icon, else the text cut with an ellipsis and the whole text as the
// button's tooltip (a translation may be longer than the English caption).
void setFittedText(QPushButton* button, const QString& text);

} // namespace tessera
