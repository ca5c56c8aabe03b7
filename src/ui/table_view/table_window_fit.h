#pragma once

#include <optional>

#include <QList>
#include <QSize>

class QWidget;

namespace tessera {

class EditingTable;

// Sizes a table window to the screen it opens on (its parent's): wide enough
// for every column of the widest of its tables, as high as their rows want
// (the whole free height for 512 rows), never beyond the screen's free area
// nor below the window's minimum; then centres it there. The first table
// stands where the others would, and what surrounds it stays as laid out.
void fitTableWindow(QWidget* window, const QList<const EditingTable*>& tables);

// A table window's size over a run: fitted at every opening to what its
// tables hold now, until the user sizes the window; from then on it opens as
// the user left it.
//
//     void Window::showEvent(QShowEvent* event)
//     {
//         QDialog::showEvent(event);
//         fit_.atOpening(this, {table_});
//     }
class TableWindowFit {
public:
    void atOpening(QWidget* window, const QList<const EditingTable*>& tables);

private:
    // The size the last fit gave; another size at an opening is the user's.
    std::optional<QSize> fitted_;
    bool sizedByUser_ = false;
};

} // namespace tessera
