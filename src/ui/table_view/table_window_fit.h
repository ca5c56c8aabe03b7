#pragma once

#include <QList>

class QWidget;

namespace tessera {

class EditingTable;

// Sizes a table window to the screen it opens on (its parent's): wide enough
// for every column of the widest of its tables, as high as their rows want
// (the whole free height for 512 rows), never beyond the screen's free area
// nor below the window's minimum; then centres it there. The first table
// stands where the others would, and what surrounds it stays as laid out.
void fitTableWindow(QWidget* window, const QList<const EditingTable*>& tables);

} // namespace tessera
