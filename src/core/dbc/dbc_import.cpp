#include "core/dbc/dbc_import.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "core/can/frame_columns.h"
#include "core/dbc/dbc_frame_rows.h"
#include "core/language/text_entries.h"
#include "core/tables/compiled_reading.h"
#include "core/tables/row_operations.h"

namespace tessera {
namespace {

// A long list of names helps nobody: the count says how many there are.
constexpr std::size_t kMaxNamed = 10;

// A frame as the converter tells frames apart: its identifier with bit 31
// for the 29-bit format, as the compiler reads the row.
using FrameKey = std::uint32_t;

std::set<FrameKey> framesOf(const TableInHand& inHand)
{
    std::set<FrameKey> keys;
    if (!inHand.table || !inHand.rows) return keys;
    const StoredTableDescriptor& table = *inHand.table;
    const TextTable& rows = *inHand.rows;
    const std::size_t cobId = columnIndex(ReceiveColumn::CobId);
    const std::size_t type = columnIndex(ReceiveColumn::CanType);
    static_assert(columnIndex(ReceiveColumn::CobId) == columnIndex(TransmitColumn::CobId));
    static_assert(columnIndex(ReceiveColumn::CanType) == columnIndex(TransmitColumn::CanType));
    for (std::size_t row : usedRows(rows, table.frameKeyColumn)) {
        auto key = static_cast<FrameKey>(compiledInteger(table.columns[cobId].compiled, rows.cell(row, cobId)));
        if (compiledFlag(table.columns[type].compiled, rows.cell(row, type))) key |= kDbcExtendedFlag;
        keys.insert(key);
    }
    return keys;
}

ImportedRow importedRow(const DbcDatabase& database, std::size_t message, DbcDirection direction)
{
    const StoredTable table = dbcTable(direction);
    DbcFrameRow frame = dbcFrameRow(database, database.messages[message], table);
    ImportedRow row;
    row.table = table;
    row.cells = std::move(frame.cells);
    row.bytes = static_cast<std::uint32_t>(frame.signalBytes.size());
    const std::size_t byte1 =
        table == StoredTable::CanReceive ? columnIndex(ReceiveColumn::Byte1) : columnIndex(TransmitColumn::Byte1);
    for (std::uint32_t byte : frame.signalBytes) row.positionColumns.push_back(byte1 + byte);
    row.source = message;
    return row;
}

std::string namesOf(const DbcDatabase& database, std::span<const std::size_t> messages)
{
    std::string names = "\n";
    for (std::size_t i = 0; i < messages.size() && i < kMaxNamed; ++i) {
        if (i > 0) names += ", ";
        names += dbcMessageLabel(database.messages[messages[i]]);
    }
    if (messages.size() > kMaxNamed) names += ", ...";
    return names;
}

} // namespace

StoredTable dbcTable(DbcDirection direction)
{
    return direction == DbcDirection::Transmit ? StoredTable::CanTransmit : StoredTable::CanReceive;
}

DbcImportRows dbcImportRows(const DbcDatabase& database, std::span<const DbcChosenMessage> chosen,
                            const TablesInHand& tables)
{
    DbcImportRows imported;
    PerStoredTable<std::set<FrameKey>> present;
    for (StoredTable table : {StoredTable::CanReceive, StoredTable::CanTransmit})
        present[table] = framesOf(tables[table]);
    for (const DbcChosenMessage& choice : chosen) {
        if (choice.message >= database.messages.size()) continue;
        std::set<FrameKey>& frames = present[dbcTable(choice.direction)];
        if (!frames.insert(dbcFileIdentifier(database.messages[choice.message])).second) {
            imported.alreadyThere.push_back(choice.message);
            continue;
        }
        imported.rows.push_back(importedRow(database, choice.message, choice.direction));
    }
    return imported;
}

std::string dbcMessageLabel(const DbcMessage& message)
{
    return message.name + " (" + dbcIdentifierText(message) + ")";
}

std::optional<Message> dbcNotAddedMessage(const DbcDatabase& database, const ImportedRowsAdded& added)
{
    if (added.notAddedSources.empty()) return std::nullopt;
    return Message{
        {CountPart{added.notAddedSources.size(), Text::DbcMessagesNotAdded}, namesOf(database, added.notAddedSources)}};
}

std::optional<Message> dbcAlreadyThereMessage(const DbcDatabase& database, const DbcImportRows& rows)
{
    if (rows.alreadyThere.empty()) return std::nullopt;
    return Message{
        {CountPart{rows.alreadyThere.size(), Text::DbcMessagesAlreadyThere}, namesOf(database, rows.alreadyThere)}};
}

} // namespace tessera
