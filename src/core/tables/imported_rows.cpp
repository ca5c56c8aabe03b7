#include "core/tables/imported_rows.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/language/text_entries.h"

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
    std::uint32_t smallestWithoutRoom = UINT32_MAX;
    for (const ImportedRow& row : rows) {
        const TableInHand& inHand = tables[row.table];
        if (!inHand.table || !inHand.rows) {
            notAdded.push_back(row.source);
            continue;
        }
        std::optional<FreeRows>& freeRows = free[row.table];
        if (!freeRows) freeRows.emplace(*inHand.rows, keyColumn(*inHand.table, bacnetType));
        // A row that names no position (a CAN message without signals) needs no room, only a free row.
        const std::uint32_t bytes = row.positionColumns.empty() ? 0 : std::max<std::uint32_t>(row.bytes, 1);
        // Bytes are only taken during an import: a value as large as one that found no room finds none either,
        // and a device's 100,000 objects are not each searched for.
        const bool hopeless = bytes > 0 && bytes >= smallestWithoutRoom;
        std::optional<std::uint32_t> place;
        if (!freeRows->empty() && !hopeless) place = bytes == 0 ? 0 : placeBytes(used, bytes);
        if (!place) {
            if (!freeRows->empty() && !hopeless) smallestWithoutRoom = bytes;
            notAdded.push_back(row.source);
            continue;
        }
        if (bytes > 0) {
            used.take(*place, bytes);
            added.placed.take(*place, bytes);
        }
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

Message valuePositionsMessage(const UsedBytes& placed)
{
    std::vector<std::string> runs;
    for (std::size_t first = 0; first < kExchangeMemorySize; ++first) {
        if (!placed.used(first)) continue;
        std::size_t last = first;
        while (placed.used(last + 1)) ++last;
        runs.push_back(last == first ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(last));
        first = last;
    }
    Message message;
    if (runs.empty()) return message;
    message.parts.emplace_back(Text::ValuesAt);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) message.parts.emplace_back(i + 1 == runs.size() ? Text::ValuesAtLastJoin : Text::ValuesAtJoin);
        message.parts.emplace_back(std::move(runs[i]));
    }
    return message;
}

void applyCellChanges(TextTable& table, std::span<const CellChange> changes)
{
    for (const CellChange& change : changes) table.setCell(change.row, change.column, change.text);
}

} // namespace tessera
