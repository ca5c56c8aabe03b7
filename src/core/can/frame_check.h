#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/can/frame_tables.h"
#include "core/language/check_failure.h"
#include "core/tables/text_table.h"

namespace tessera {

// The first refused value among the given rows (from 0) of a frame table,
// in their order, each in the order of its checks: Enable ("Y" checks the
// row, "N" or nothing leaves it, any other text is refused), the converter's
// checks, then where the compiler would read a cell otherwise than the window
// shows it (OnChange and OnTimer other than "Y", "N" or nothing; a Type of
// neither item with a CobID above 2047) and, for a row read from a file, an
// attribute whose absence the two read differently (`missing`: a bit per
// column, per row). Messages name the row as the user sees it, from 1.
std::optional<CheckFailure> checkFrameRows(StoredTable kind, const TextTable& table,
                                           std::span<const std::size_t> checked,
                                           std::span<const std::uint32_t> missing = {});

// The check of one row as the window's OK makes it: nothing for a row that
// is not in use (its CobID, trimmed, empty) or that passes. The window marks
// each row with it while the user types.
std::optional<CheckFailure> checkFrameRow(StoredTable kind, const TextTable& table, std::size_t row);

// The frame window's check on OK: every row in use (its CobID, trimmed, not
// empty, wherever it stands), in table order, each as checkFrameRow checks it.
std::optional<CheckFailure> checkFrameTable(StoredTable kind, const TextTable& table);

} // namespace tessera
