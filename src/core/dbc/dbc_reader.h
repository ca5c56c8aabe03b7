#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dbc/dbc_database.h"

namespace tessera {

// What a reader of a CAN database takes at most, whatever the file claims:
// the databases of vehicles and machines hold a few thousand messages in a
// few megabytes. Beyond these the rest is left out and a warning says so.
inline constexpr std::size_t kMaxDbcFileSize = 32 * 1024 * 1024;
inline constexpr std::size_t kMaxDbcMessages = 10000;
inline constexpr std::size_t kMaxDbcSignalsPerMessage = 1024;
// Entries of one list: value descriptions of a signal or table, nodes,
// attribute definitions, the attributes of one object, value tables.
inline constexpr std::size_t kMaxDbcListEntries = 4096;
// Attribute values of one node, message or signal: a database defines a few dozen.
inline constexpr std::size_t kMaxDbcAttributesPerObject = 256;
// A name longer than this refuses its statement; a quoted text is shortened.
inline constexpr std::size_t kMaxDbcNameLength = 255;
inline constexpr std::size_t kMaxDbcTextLength = 4096;
inline constexpr std::size_t kMaxDbcWarnings = 1000;

// A problem the reader met and worked around, at a line of the file (from 1).
enum class DbcWarningKind {
    MessageRefused,     // a BO_ line that cannot be read: the message and its signals are left out
    SignalRefused,      // an SG_ line that cannot be read: its message is listed but cannot be chosen
    SignalOutsideFrame, // a signal's bits reach beyond its message's data bytes
    DuplicateMessage,   // a second message with an identifier already defined is left out
    UnknownMessage,     // CM_, BA_, VAL_ ... name a message the file does not define
    UnknownSignal,      // ... or a signal its message does not have
    StatementSkipped,   // any other statement that cannot be read
    UnknownSection,     // a keyword no CAN database defines
    TooManyMessages,    // messages beyond kMaxDbcMessages are left out
    TooManySignals,     // signals beyond kMaxDbcSignalsPerMessage: the message cannot be chosen
    TextShortened,      // a quoted text or a list longer than the reader keeps
};

struct DbcWarning {
    std::size_t line = 0;
    DbcWarningKind kind = DbcWarningKind::StatementSkipped;
    // What the warning is about: a message or signal name, an identifier
    // ("0x18FF5001"), a keyword. UTF-8.
    std::string subject;

    bool operator==(const DbcWarning&) const = default;
};

// Why a file gave nothing at all.
struct DbcProblem {
    std::string file;   // UTF-8
    std::string reason; // the system's text
};

struct DbcReadResult {
    DbcDatabase database;
    // In line order, at most kMaxDbcWarnings; the number beyond that.
    std::vector<DbcWarning> warnings;
    std::size_t warningsLeftOut = 0;
    // Set when the file could not be read; the database is then empty.
    std::optional<DbcProblem> problem;
};

// Reads a CAN database as CANdb++, cantools, Kvaser's editor and the other
// tools write it: UTF-8 (a byte-order mark skipped) when the bytes are
// well-formed UTF-8, else Windows-1252 (Latin-1 with the letters Windows
// adds), lines ending in CR LF or LF. A statement that cannot be read is
// left out with a warning and reading goes on at the next keyword that
// starts a line, so one broken message costs no other. The pseudo-message
// VECTOR__INDEPENDENT_SIG_MSG (signals that belong to no frame) is left out.
DbcReadResult readDbcBytes(std::string_view bytes);

// The same on a file, refused unread when larger than kMaxDbcFileSize.
DbcReadResult loadDbcFile(const std::filesystem::path& file);

} // namespace tessera
