#include "core/tables/imported_rows.h"

#include <algorithm>
#include <optional>

namespace tessera {
namespace {

// The rows of one table an import may fill: its rows not in use, in order.
class FreeRows {
public:
    FreeRows(const TextTable& rows, std::size_t keyColumn)
    {
        std::vector<bool> used(rows.rowCount(), false);
        for (std::size_t row : usedRows(rows, keyColumn)) used[row] = true;
        for (std::size_t row = 0; row < rows.rowCount(); ++row) {
            if (!used[row]) rows_.push_back(row);
        }
    }

    bool empty() const { return taken_ == rows_.size(); }
    std::size_t take() { return rows_[taken_++]; }

private:
    std::vector<std::size_t> rows_;
    std::size_t taken_ = 0;
};

} // namespace

UsedBytes usedBytes(const TablesInHand& tables, int bacnetType)
{
    UsedBytes used;
    for (StoredTable table : kStoredTables) {
        const TableInHand& inHand = tables[table];
        if (inHand.table && inHand.rows) used.takeRows(*inHand.table, *inHand.rows, bacnetType);
    }
    return used;
}

ImportedRowsAdded addImportedRows(const TablesInHand& tables, int bacnetType, std::span<const ImportedRow> rows)
{
    ImportedRowsAdded added;
    UsedBytes used = usedBytes(tables, bacnetType);
    PerStoredTable<std::optional<FreeRows>> free;
    std::vector<std::size_t> notAdded;
    for (const ImportedRow& row : rows) {
        const TableInHand& inHand = tables[row.table];
        if (!inHand.table || !inHand.rows) {
            notAdded.push_back(row.source);
            continue;
        }
        std::optional<FreeRows>& freeRows = free[row.table];
        if (!freeRows) freeRows.emplace(*inHand.rows, keyColumn(*inHand.table, bacnetType));
        // A row that names no position needs no room, only a free row.
        const bool placed = !row.positionColumns.empty();
        const std::uint32_t bytes = placed ? std::max<std::uint32_t>(row.bytes, 1) : 0;
        std::optional<std::uint32_t> place;
        if (!freeRows->empty()) place = placed ? placeBytes(used, bytes) : std::optional<std::uint32_t>(0);
        if (!place) {
            notAdded.push_back(row.source);
            continue;
        }
        if (placed) used.take(*place, bytes);
        const std::size_t tableRow = freeRows->take();
        std::vector<std::string> cells = row.cells;
        cells.resize(inHand.table->columns.size());
        for (std::size_t i = 0; i < row.positionColumns.size(); ++i) {
            cells[row.positionColumns[i]] = std::to_string(*place + i);
        }
        std::vector<CellChange>& changes = added.changes[row.table];
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (isDataColumn(inHand.table->columns[column])) changes.push_back({tableRow, column, cells[column]});
        }
        ++added.rows[row.table];
    }
    std::sort(notAdded.begin(), notAdded.end());
    notAdded.erase(std::unique(notAdded.begin(), notAdded.end()), notAdded.end());
    added.sourcesNotAdded = notAdded.size();
    added.notAddedSources = std::move(notAdded);
    return added;
}

void applyCellChanges(TextTable& table, std::span<const CellChange> changes)
{
    for (const CellChange& change : changes) table.setCell(change.row, change.column, change.text);
}

} // namespace tessera
