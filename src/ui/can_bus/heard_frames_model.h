#pragma once

#include <QAbstractTableModel>

#include "core/can_bus/bus_decoding.h"
#include "core/can_bus/bus_statistics.h"

namespace tessera {

class StringTable;

// The columns of both lists of the listening window; the list of frames
// not heard leaves out Count, Period and Data.
enum class HeardColumn { Identifier, Format, Dlc, Count, Period, Data, Meaning, Memory };

// The identifiers heard, one line each in the order first heard, over the
// window's statistics. Texts are made when the view asks for a line, so a
// refresh costs what the lines in sight cost, whatever the bus carries.
class HeardFramesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    HeardFramesModel(const BusStatistics& statistics, const BusDecoding& decoding, const StringTable& strings,
                     QObject* parent = nullptr);

    // The lines as the statistics now stand: new identifiers appended, every line's texts anew.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const BusStatistics& statistics_;
    const BusDecoding& decoding_;
    const StringTable& strings_;
    int rows_ = 0;
};

// The title of a column, from the string table.
QString heardColumnTitle(HeardColumn column, const StringTable& strings);

} // namespace tessera
