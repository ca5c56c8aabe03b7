#include "ui/memory/memory_map_lists.h"

#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map_text.h"
#include "ui/widgets/ui_text.h"

namespace tessera {

void LineListModel::setLines(int count, Line line)
{
    beginResetModel();
    count_ = count;
    line_ = std::move(line);
    endResetModel();
}

QVariant LineListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_) return {};
    return line_(index.row());
}

void OverlapListModel::setMap(const MemoryMap* map, const StringTable* strings)
{
    beginResetModel();
    map_ = map;
    strings_ = strings;
    lines_.clear();
    for (std::uint32_t overlap = 0; overlap < map_->overlaps.size(); ++overlap) {
        const auto users = static_cast<std::uint32_t>(map_->overlaps[overlap].uses.size());
        for (std::uint32_t user = 0; user < users; ++user) lines_.emplace_back(overlap, user);
    }
    endResetModel();
}

void OverlapListModel::setTitles(const QStringList& titles)
{
    titles_ = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int OverlapListModel::positionOf(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) return -1;
    return static_cast<int>(map_->overlaps[lines_[static_cast<std::size_t>(row)].first].first);
}

int OverlapListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant OverlapListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || static_cast<std::size_t>(index.row()) >= lines_.size()) {
        return {};
    }
    const auto [which, user] = lines_[static_cast<std::size_t>(index.row())];
    const MemoryOverlap& overlap = map_->overlaps[which];
    const std::uint32_t use = overlap.uses[user];
    const MemoryUse& used = map_->uses[use];
    switch (index.column()) {
    case Positions:
        // The positions head the first user's line.
        return user == 0 ? uiText(positionRange(overlap.first, overlap.last)) : QString();
    case Table:
        return uiText(memoryTableName(used.user.table, *strings_));
    case Row:
        return QString::number(used.user.row);
    case ColumnName:
        return uiText(memoryUserColumn(*map_, use, *strings_));
    case Value: {
        const std::string& label = map_->labels[used.label];
        return uiText(isFrameUser(used.user) ? strings_->text(Text::MemoryCanPrefix) + label : label);
    }
    }
    return {};
}

QVariant OverlapListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return titles_[section];
}

} // namespace tessera
