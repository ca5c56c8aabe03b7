#include "core/dbc/dbc_selection.h"

#include <algorithm>
#include <cstdio>

#include "core/base/int_conversion.h"
#include "core/base/text.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

constexpr auto column(DbcColumn c)
{
    return static_cast<std::size_t>(c);
}

const char* yesNo(bool value)
{
    return value ? "Y" : "N";
}

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool sends(const DbcMessage& message, std::string_view node)
{
    return message.sender == node ||
           std::find(message.transmitters.begin(), message.transmitters.end(), node) != message.transmitters.end();
}

bool receives(const DbcMessage& message, std::string_view node)
{
    return std::any_of(message.signalList.begin(), message.signalList.end(), [&](const DbcSignal& signal) {
        return std::find(signal.receivers.begin(), signal.receivers.end(), node) != signal.receivers.end();
    });
}

bool namesNode(const DbcDatabase& database, std::string_view node)
{
    return std::any_of(database.nodes.begin(), database.nodes.end(),
                       [&](const DbcNode& n) { return n.name == node; }) ||
           std::any_of(database.messages.begin(), database.messages.end(),
                       [&](const DbcMessage& m) { return sends(m, node); });
}

bool multiplexed(const DbcMessage& message)
{
    return std::any_of(message.signalList.begin(), message.signalList.end(),
                       [](const DbcSignal& signal) { return signal.multiplex != DbcMultiplex::None; });
}

std::string searchedText(const DbcMessage& message)
{
    std::string text = message.name + "\n" + message.sender + "\n";
    for (const std::string& node : message.transmitters) text += node + "\n";
    for (const DbcSignal& signal : message.signalList) text += signal.name + "\n";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(message.id));
    text += dbcIdentifierText(message) + "\n0x" + hex + "\n" + hex + "\n" + std::to_string(message.id);
    return lowerCase(text);
}

std::vector<std::string> filterWords(std::string_view filter)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < filter.size()) {
        while (pos < filter.size() && static_cast<unsigned char>(filter[pos]) <= ' ') ++pos;
        const std::size_t start = pos;
        while (pos < filter.size() && static_cast<unsigned char>(filter[pos]) > ' ') ++pos;
        if (pos > start) words.push_back(lowerCase(filter.substr(start, pos - start)));
    }
    return words;
}

Text unchoosableText(DbcUnchoosable reason)
{
    switch (reason) {
    case DbcUnchoosable::CanFd:
        return Text::DbcCanFd;
    case DbcUnchoosable::NoDataBytes:
        return Text::DbcNoDataBytes;
    case DbcUnchoosable::SignalsLeftOut:
        return Text::DbcSignalsLeftOut;
    }
    return Text::DbcSignalsLeftOut;
}

} // namespace

std::optional<DbcUnchoosable> dbcUnchoosable(const DbcMessage& message)
{
    if (message.dlc > 8) return DbcUnchoosable::CanFd;
    if (message.dlc == 0) return DbcUnchoosable::NoDataBytes;
    if (message.signalsLeftOut) return DbcUnchoosable::SignalsLeftOut;
    return std::nullopt;
}

DbcSelection::DbcSelection(const DbcDatabase& database, const DbcSelectionOptions& options) : database_(&database)
{
    // The node whose side decides: the partner named, else the converter's own.
    std::string node = options.partnerNode;
    bool fromConverter = false;
    if (node.empty() && namesNode(database, kDbcConverterNode)) {
        node = kDbcConverterNode;
        fromConverter = true;
    }
    listed_.reserve(database.messages.size());
    searched_.reserve(database.messages.size());
    for (std::size_t i = 0; i < database.messages.size(); ++i) {
        const DbcMessage& message = database.messages[i];
        DbcListedMessage row;
        row.message = i;
        row.unchoosable = dbcUnchoosable(message);
        row.direction = options.direction;
        if (!node.empty()) {
            const bool sent = sends(message, node);
            const bool received = !sent && receives(message, node);
            if (sent || received) {
                // The partner's messages reach the converter; the converter's own it sends.
                row.direction = sent == fromConverter ? DbcDirection::Transmit : DbcDirection::Receive;
                row.chosen = !row.unchoosable;
            }
        }
        listed_.push_back(row);
        searched_.push_back(searchedText(message));
    }
}

std::vector<std::size_t> DbcSelection::rowsMatching(std::string_view filter) const
{
    const std::vector<std::string> words = filterWords(filter);
    std::vector<std::size_t> rows;
    rows.reserve(listed_.size());
    for (std::size_t row = 0; row < listed_.size(); ++row) {
        const std::string& searched = searched_[row];
        const bool all = std::all_of(words.begin(), words.end(),
                                     [&](const std::string& word) { return searched.find(word) != std::string::npos; });
        if (all) rows.push_back(row);
    }
    return rows;
}

std::optional<Text> dbcNote(const DbcSelection& selection, std::size_t row)
{
    if (row >= selection.listed().size()) return std::nullopt;
    const DbcListedMessage& listed = selection.listed()[row];
    if (listed.unchoosable) return unchoosableText(*listed.unchoosable);
    if (multiplexed(selection.database().messages[listed.message])) return Text::DbcMultiplexed;
    return std::nullopt;
}

TextTable dbcSelectionTable(const DbcSelection& selection, const StringTable& strings)
{
    const auto& listed = selection.listed();
    TextTable grid = makeTable(kDbcColumns, std::max<std::size_t>(listed.size(), 1));
    for (std::size_t row = 0; row < listed.size(); ++row) {
        const DbcListedMessage& l = listed[row];
        const DbcMessage& m = selection.database().messages[l.message];
        std::string sender = m.sender;
        for (const std::string& node : m.transmitters) {
            if (node != m.sender) sender += ", " + node;
        }
        const auto cycle = dbcCycleTime(selection.database(), m);
        const auto note = dbcNote(selection, row);
        grid.setCell(row, column(DbcColumn::Choose), yesNo(l.chosen));
        grid.setCell(row, column(DbcColumn::Transmit), yesNo(l.direction == DbcDirection::Transmit));
        grid.setCell(row, column(DbcColumn::Identifier), dbcIdentifierText(m));
        grid.setCell(row, column(DbcColumn::Name), m.name);
        grid.setCell(row, column(DbcColumn::Sender), std::move(sender));
        grid.setCell(row, column(DbcColumn::Dlc), std::to_string(m.dlc));
        grid.setCell(row, column(DbcColumn::CycleTime), cycle ? std::to_string(*cycle) : std::string());
        grid.setCell(row, column(DbcColumn::Signals), std::to_string(m.signalList.size()));
        grid.setCell(row, column(DbcColumn::Note), note ? strings.text(*note) : std::string());
    }
    return grid;
}

DbcChoiceEdit filterDbcChoices(const DbcSelection& selection, std::vector<CellChange> changes)
{
    DbcChoiceEdit edit;
    const auto& listed = selection.listed();
    for (CellChange& change : changes) {
        if (change.row >= listed.size()) continue;
        const auto& reason = listed[change.row].unchoosable;
        if (change.column == column(DbcColumn::Choose) && change.text == "Y" && reason) {
            if (!edit.refusal) {
                edit.refusal = Message{{Text::EdeErrorLine, std::to_string(change.row + 1), Text::DbcNotChoosable,
                                        unchoosableText(*reason)}};
            }
            continue;
        }
        edit.accepted.push_back(std::move(change));
    }
    return edit;
}

std::vector<CellChange> dbcChooseChanges(const DbcSelection& selection, const TextTable& grid,
                                         std::span<const std::size_t> rows, bool choose)
{
    std::vector<CellChange> changes;
    const std::string text = yesNo(choose);
    for (std::size_t row : rows) {
        if (row >= selection.listed().size() || row >= grid.rowCount()) continue;
        if (choose && selection.listed()[row].unchoosable) continue;
        if (grid.cell(row, DbcColumn::Choose) != text) changes.push_back({row, column(DbcColumn::Choose), text});
    }
    return changes;
}

std::vector<DbcChosenMessage> chosenDbcMessages(const DbcSelection& selection, const TextTable& grid)
{
    std::vector<DbcChosenMessage> chosen;
    const auto& listed = selection.listed();
    const std::size_t rows = std::min(grid.rowCount(), listed.size());
    for (std::size_t row = 0; row < rows; ++row) {
        if (listed[row].unchoosable || grid.cell(row, DbcColumn::Choose) != "Y") continue;
        const bool transmit = grid.cell(row, DbcColumn::Transmit) == "Y";
        chosen.push_back({listed[row].message, transmit ? DbcDirection::Transmit : DbcDirection::Receive});
    }
    return chosen;
}

std::optional<std::size_t> findDbcMessage(const DbcDatabase& database, std::string_view nameOrId)
{
    const std::string_view wanted = trimView(nameOrId);
    const auto& messages = database.messages;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].name == wanted) return i;
    }
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (sameTextIgnoringCase(messages[i].name, wanted)) return i;
    }
    const auto number = tryStrToInt64(wanted);
    if (!number || *number < 0) return std::nullopt;
    const auto id = static_cast<std::uint64_t>(*number);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (messages[i].id == id || dbcFileIdentifier(messages[i]) == id) return i;
    }
    return std::nullopt;
}

} // namespace tessera
