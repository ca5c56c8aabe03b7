#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/base/io_error.h"
#include "core/dbc/dbc_database.h"

namespace tessera {

// Names made for a database are at most 32 characters: the older tools of
// the trade take no more (Vector advises it), and a longer name read from a
// file is kept as it is when written back.
inline constexpr std::size_t kDbcShortNameLength = 32;

// Whether the text is a DBC name: a C identifier, [A-Za-z_][A-Za-z0-9_]*.
bool isDbcName(std::string_view text);

// A DBC name made from free text ("Room temp. 1" -> "Room_temp_1"): every run
// of other characters becomes one "_", none at either end, a leading digit
// gets "_" before it, cut to kDbcShortNameLength; empty when the text holds
// no letter or digit.
std::string dbcName(std::string_view text);

// dbcName(text), or "<name>_2", "_3", ... (still within 32 characters) when
// that is already taken; "fallback" when the text gives no name.
std::string uniqueDbcName(std::string_view text, std::span<const std::string> taken, std::string_view fallback);

// The database as a DBC file in the layout CANdb++ writes: VERSION, the NS_
// block, BS_:, BU_, VAL_TABLE_, BO_ with its SG_ lines, BO_TX_BU_, CM_,
// BA_DEF_, BA_DEF_DEF_, BA_, VAL_, SIG_VALTYPE_; lines ending in CR LF.
// Identifiers carry bit 31 for 29-bit frames. A name that is not a DBC name
// is written as dbcName makes it. The text is Windows-1252 when every
// character has a place there (what the Windows tools read), else UTF-8.
std::string dbcFileBytes(const DbcDatabase& database);

// Writes dbcFileBytes atomically: a failure leaves the old file as it was.
IoResult writeDbcFile(const std::filesystem::path& file, const DbcDatabase& database);

} // namespace tessera
