#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

class QStandardItemModel;
class QTableView;

namespace tessera {

class EditingTable;

// A text about one row of a table, from outside it (the result of asking the
// row's device, say); a problem shows in red.
struct RowNote {
    QString text;
    bool problem = false;

    bool operator==(const RowNote&) const = default;
};

// A narrow read-only column beside an editing table's rows, shown only while
// it holds notes. It is a view of its own, not a column of the table's model,
// so copy, paste, find, export and the checks see the table alone. Its rows
// stand level with the table's: the same row height, its title as tall as
// the table's titles, and one scroll bar for both (the column carries it
// while shown). A row's note is about what the row held: a row whose cells
// change loses its note, and new content loses them all.
//
//     page layout: [EditingTable][BesideColumn]
class BesideColumn : public QWidget {
    Q_OBJECT
public:
    BesideColumn(EditingTable& table, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // A note for each row of the table (or none), and the column shows.
    void setNotes(std::vector<std::optional<RowNote>> notes);
    // The notes and the column go.
    void clear();
    bool shown() const { return !isHidden(); }
    // The note of a row; none while the column is hidden.
    std::optional<RowNote> note(std::size_t row) const;

    QTableView* view() const { return view_; }
    // The widest the column grows for its notes; a longer one is cut, whole in its tooltip.
    static constexpr int kWidestNote = 260;

signals:
    // Notes came, went or lost a row's.
    void notesChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearRows(int first, int last);
    void fillModel();
    // The title's height, the width, and the room left below for the table's horizontal scroll bar.
    void followTable();
    void moveScrollBar(bool toColumn);

    EditingTable& table_;
    QTableView* view_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QWidget* below_ = nullptr;
    std::vector<std::optional<RowNote>> notes_;
};

} // namespace tessera
