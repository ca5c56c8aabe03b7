#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/language/check_failure.h"
#include "core/language/message.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// What the checks of every stored table share, so that each refuses what the
// compiler would read otherwise than the window shows it.

// A refused value of a row: the column to select and the parts of the
// message after the row number.
struct Refusal {
    std::size_t column;
    std::vector<MessagePart> tail;
};

// The failure as the window and tessera-cli show it: the table's prefix
// ("Error in Read, row "), the row as the user sees it, then the tail.
CheckFailure checkFailure(const StoredTableDescriptor& table, std::size_t row, Refusal refusal);

// What a row's Enable says to the check. A check box holds "Y" (ticked) or
// "N" or nothing (cleared), and the compiler must agree: a BACnet request
// with an empty Enable is compiled while the box shows it cleared, so it is
// refused, as is any other text ("y", " Y", "yes").
enum class EnableState { Checked, NotChecked, Refused };
EnableState enableState(const StoredTableDescriptor& table, std::string_view enable);

// "!! Enable is neither ticked nor cleared: tick or clear it".
Refusal switchRefusal(const StoredTableDescriptor& table, std::size_t column);

// The first switch of the row (every check box but Enable) whose text is not
// "Y", "N" or empty: the window and the compiler would read it differently.
std::optional<Refusal> refusedSwitch(const StoredTableDescriptor& table, const TextTable& rows, std::size_t row);

// The first attribute the stored row lacks (a bit per column in `missing`)
// where the compiler reads the missing attribute otherwise than the text
// the window shows for it: the transmit frames' OnChange, shown ticked,
// compiled clear.
std::optional<Refusal> refusedMissingAttribute(const StoredTableDescriptor& table, const TextTable& rows,
                                               std::size_t row, std::uint32_t missing);

// What a text that names no item of a list column tells when it is typed,
// with the row's usual prefix: the column's own message (its listRefusal:
// the converter's for D Len, Data Type, the frames' Byte1 to Byte8, ours
// naming the values the list holds for Position, Start Bit, Type), else "!!"
// and the column's title.
Message listValueRefusal(const StoredTableDescriptor& table, std::size_t column, std::size_t row);

// The check every stored table shares, over the given rows (from 0) in their
// order: Enable first; for a row it checks, the table's own checks
// (checkRow(row) gives the first refusal), then the attributes the stored row
// lacks (`missing`: a bit per column, per row; empty for a window's table).
// The first refusal, as the window and tessera-cli show it.
std::optional<CheckFailure> checkRows(const StoredTableDescriptor& table, const TextTable& rows,
                                      std::span<const std::size_t> checked, std::span<const std::uint32_t> missing,
                                      const std::function<std::optional<Refusal>(std::size_t row)>& checkRow);

// The rows a check looks at: a row in use in a window (its key cell, by the
// BACnet type, not empty, wherever the row stands); for a stored file, every
// row the file gives, key cell or not, as the compiler takes them all.
bool isWindowRow(const StoredTableDescriptor& table, const TextTable& rows, int bacnetType, std::size_t row);
std::vector<std::size_t> fileRows(std::size_t filled);

} // namespace tessera
