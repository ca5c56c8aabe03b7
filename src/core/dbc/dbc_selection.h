#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dbc/dbc_database.h"
#include "core/language/message.h"
#include "core/language/text_entries.h"
#include "core/tables/row_operations.h"
#include "core/tables/text_table.h"

namespace tessera {

class StringTable;

// The node that stands for the converter in a database it exports (its
// software code); a database that names it says for each message whether
// the converter sends or receives it.
inline constexpr std::string_view kDbcConverterNode = "VK31840";

enum class DbcDirection { Receive, Transmit };

// Why a listed message cannot become a frame of the converter.
enum class DbcUnchoosable {
    CanFd,          // more than 8 data bytes
    NoDataBytes,    // DLC 0: a frame row carries 1 to 8
    SignalsLeftOut, // its data bytes are not fully known
};
std::optional<DbcUnchoosable> dbcUnchoosable(const DbcMessage& message);

// The grid of the selection window: the two choices the user ticks (the
// message is imported; the converter sends it rather than receives it), and
// what the database says of it, read-only. Note tells why a message cannot
// be chosen, or that it is multiplexed.
enum class DbcColumn : std::size_t {
    Number,
    Choose,
    Transmit,
    Identifier,
    Name,
    Sender,
    Dlc,
    CycleTime,
    Signals,
    Note
};

// clang-format off
inline constexpr std::array<ColumnSpec, 10> kDbcColumns = {{
    {.editor = EditorKind::RowNumber, .title = Text::EdeNumberTitle},
    {.editor = EditorKind::CheckBox, .title = Text::EdeImportTitle},
    {.editor = EditorKind::CheckBox, .title = Text::DbcTransmitTitle},
    {.editor = EditorKind::ReadOnly, .title = Text::DbcIdentifierTitle},
    {.editor = EditorKind::ReadOnly, .title = Text::EdeNameTitle},
    {.editor = EditorKind::ReadOnly, .title = Text::DbcSenderTitle},
    {.editor = EditorKind::ReadOnly, .title = Text::DbcDlcTitle},
    {.editor = EditorKind::ReadOnly, .title = Text::DbcCycleTimeTitle},
    {.editor = EditorKind::ReadOnly, .title = Text::DbcSignalsTitle},
    {.editor = EditorKind::ReadOnly, .title = Text::DbcNoteTitle},
}};
// clang-format on
// Each column of the enum is its row of the list.
static_assert(columnTitled(kDbcColumns, DbcColumn::Number, Text::EdeNumberTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Choose, Text::EdeImportTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Transmit, Text::DbcTransmitTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Identifier, Text::DbcIdentifierTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Name, Text::EdeNameTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Sender, Text::DbcSenderTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Dlc, Text::DbcDlcTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::CycleTime, Text::DbcCycleTimeTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Signals, Text::DbcSignalsTitle));
static_assert(columnTitled(kDbcColumns, DbcColumn::Note, Text::DbcNoteTitle));
static_assert(kDbcColumns.size() == columnIndex(DbcColumn::Note) + 1);

// How the choices start.
struct DbcSelectionOptions {
    // The direction of a message that no node decides: the table the import
    // was started from.
    DbcDirection direction = DbcDirection::Receive;
    // The node the converter talks with (tessera-cli --node): what it sends
    // the converter receives, what it receives (a signal names it among its
    // receivers) the converter sends; those messages start chosen. Without a
    // partner, a database that names the converter's node VK31840 decides
    // the same way from that node's side. Otherwise nothing starts chosen.
    std::string partnerNode;
};

// One row of the grid: a message of the database, in file order.
struct DbcListedMessage {
    std::size_t message = 0;
    std::optional<DbcUnchoosable> unchoosable;
    bool chosen = false;
    DbcDirection direction = DbcDirection::Receive;
};

// The messages of a database as the selection lists them, with a filter
// that stays quick over thousands of messages. Keeps a reference to the
// database, which must outlive it.
class DbcSelection {
public:
    explicit DbcSelection(const DbcDatabase& database, const DbcSelectionOptions& options = {});

    const DbcDatabase& database() const { return *database_; }
    const std::vector<DbcListedMessage>& listed() const { return listed_; }

    // The rows whose message matches every word of the filter (blanks between
    // words), without regard to case: a word found in the name, the sender or
    // a sending node, a signal's name, or the identifier as "0x18FF5001",
    // "18FF5001" or in decimal. An empty filter matches every row.
    std::vector<std::size_t> rowsMatching(std::string_view filter) const;

private:
    const DbcDatabase* database_;
    std::vector<DbcListedMessage> listed_;
    // Per row, what the filter searches, in lower case.
    std::vector<std::string> searched_;
};

// One row per listed message, never fewer than one row (an empty one for a
// database without messages). Note in the table's language.
TextTable dbcSelectionTable(const DbcSelection& selection, const StringTable& strings);

// Note's text of a row: why it cannot be chosen, or that it is multiplexed.
std::optional<Text> dbcNote(const DbcSelection& selection, std::size_t row);

// An edit of the choices with what the grid refuses taken out: a Choose tick
// for a message that cannot be chosen ("Error line 3!! The message cannot be
// chosen: CAN FD ..."), and any tick in the empty row.
struct DbcChoiceEdit {
    std::vector<CellChange> accepted;
    std::optional<Message> refusal;
};
DbcChoiceEdit filterDbcChoices(const DbcSelection& selection, std::vector<CellChange> changes);

// Select All / Unselect All on the given rows: the Choose cells that change,
// leaving out messages that cannot be chosen.
std::vector<CellChange> dbcChooseChanges(const DbcSelection& selection, const TextTable& grid,
                                         std::span<const std::size_t> rows, bool choose);

// A message the user chose, with the direction ticked for it.
struct DbcChosenMessage {
    std::size_t message = 0;
    DbcDirection direction = DbcDirection::Receive;

    bool operator==(const DbcChosenMessage&) const = default;
};

// The grid's choices, in list order; a message that cannot be chosen never
// is, whatever its cell holds.
std::vector<DbcChosenMessage> chosenDbcMessages(const DbcSelection& selection, const TextTable& grid);

// The message tessera-cli --message names: its name (exactly, else without
// regard to case) or its identifier in decimal or hexadecimal ("0x18FF5001",
// with or without bit 31 of the file's number).
std::optional<std::size_t> findDbcMessage(const DbcDatabase& database, std::string_view nameOrId);

} // namespace tessera
