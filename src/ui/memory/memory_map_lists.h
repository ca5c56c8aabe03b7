#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QAbstractTableModel>

#include "core/memory/memory_map.h"

namespace tessera {

class StringTable;

// A list whose lines are made when the view asks for them: a full
// configuration has some 20,000 routes, of which a window shows twenty.
class LineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Line = std::function<QString(int row)>;

    explicit LineListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setLines(int count, Line line);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    int count_ = 0;
    Line line_;
};

// The overlap list: a line for each user of each overlap, the positions on
// the first; its texts made when the view asks for them.
class OverlapListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Positions, Table, Row, ColumnName, Value, ColumnCount };

    explicit OverlapListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // The map and texts must outlive the model's use of them (the window keeps both).
    void setMap(const MemoryMap* map, const StringTable* strings);
    void setTitles(const QStringList& titles);
    // The first position of the overlap a line belongs to.
    int positionOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const MemoryMap* map_ = nullptr;
    const StringTable* strings_ = nullptr;
    QStringList titles_;
    // The overlap and the index of its user, line by line.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lines_;
};

} // namespace tessera
