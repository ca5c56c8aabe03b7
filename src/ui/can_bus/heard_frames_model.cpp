#include "ui/can_bus/heard_frames_model.h"

#include "core/can_bus/bus_text.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "ui/widgets/ui_text.h"

namespace tessera {
namespace {

constexpr int kColumns = static_cast<int>(HeardColumn::Memory) + 1;

} // namespace

QString heardColumnTitle(HeardColumn column, const StringTable& strings)
{
    static constexpr Text kTitles[kColumns] = {
        Text::ListenIdentifierTitle, Text::ListenFormatTitle, Text::ListenDlcTitle,     Text::ListenCountTitle,
        Text::ListenPeriodTitle,     Text::ListenDataTitle,   Text::ListenMeaningTitle, Text::ListenMemoryTitle};
    return uiText(strings, kTitles[static_cast<int>(column)]);
}

HeardFramesModel::HeardFramesModel(const BusStatistics& statistics, const BusDecoding& decoding,
                                   const StringTable& strings, QObject* parent)
    : QAbstractTableModel(parent), statistics_(statistics), decoding_(decoding), strings_(strings)
{
}

void HeardFramesModel::refresh()
{
    const int now = static_cast<int>(statistics_.identifiers().size());
    if (now < rows_) {
        // Cleared: the lines begin again.
        beginResetModel();
        rows_ = now;
        endResetModel();
        return;
    }
    if (now > rows_) {
        beginInsertRows({}, rows_, now - 1);
        rows_ = now;
        endInsertRows();
    }
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumns - 1), {Qt::DisplayRole});
}

int HeardFramesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int HeardFramesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant HeardFramesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_) return {};
    const IdentifierSeen& seen = statistics_.identifiers()[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<HeardColumn>(index.column());
    if (role == Qt::TextAlignmentRole) {
        const bool number = column == HeardColumn::Dlc || column == HeardColumn::Count || column == HeardColumn::Period;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (column) {
    case HeardColumn::Identifier:
        return uiText(canIdentifierText(seen.key.identifier, seen.key.extended));
    case HeardColumn::Format:
        return uiText(frameFormatText(seen.key.extended, strings_));
    case HeardColumn::Dlc:
        // A DLC that changed between frames is marked: the last one is shown.
        return QString::number(seen.last.length) + (seen.lengthVaries ? QStringLiteral("*") : QString());
    case HeardColumn::Count:
        return QString::number(seen.count);
    case HeardColumn::Period:
        return uiText(framePeriodText(seen));
    case HeardColumn::Data:
        return seen.key.remote ? QString() : uiText(canDataText(seen.last));
    case HeardColumn::Meaning:
        return uiText(frameMeaningText(decoding_, seen.key, seen.last.length, strings_));
    case HeardColumn::Memory:
        return uiText(frameMemoryText(decoding_, seen.key, strings_));
    }
    return {};
}

QVariant HeardFramesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
    return heardColumnTitle(static_cast<HeardColumn>(section), strings_);
}

} // namespace tessera
