#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace tessera {

// The Alt keys of a window. Captions of buttons and tabs come from the
// string table with their key marked ("&Delete Row"), so each language picks
// keys that do not clash within its windows.

// The key a caption marks ("&Open": 'o', in lower case), or a null character.
QChar acceleratorKey(const QString& caption);

// The caption without its mark, for a tooltip or a heading.
QString withoutAccelerator(const QString& caption);

// The keys the window's buttons, tabs and labels of a field mark, one per
// caption that marks one (shown or not: a hidden tab's page still counts;
// a child that is a window of its own does not).
QList<QChar> acceleratorsOf(const QWidget* window);

// A name that comes from no string table (a language's), marked at its first
// character no other caption of the window marks; as it stands when every
// character is taken.
QString withFreeAccelerator(const QString& name, const QList<QChar>& taken);

} // namespace tessera
