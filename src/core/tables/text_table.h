#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/language/text_entry.h"
#include "core/tables/compiled_reading.h"

namespace tessera {

// Every editing table of the converter holds 512 rows.
inline constexpr std::size_t kTableRows = 512;

// How a cell is edited: the row number (fixed), free text, a combo box that
// also takes typed text, a list only, a check box storing "Y"/"N", or not at
// all (a column the user reads but does not change: as text, or as a check
// box for "Y"/"N").
enum class EditorKind { RowNumber, Text, TextCombo, ListCombo, CheckBox, ReadOnly, ReadOnlyCheckBox };

class TextTable;

// What a text that names no item of a list column is told after the row's
// prefix ("Error in Read, row 3"): the column's entry, then the last position
// of the exchange memory where asked ("... between 0 and " "1439"), then a
// second entry (" or None"). A list column without one is told "!! " and its
// title.
struct ListRefusal {
    Text text;
    bool lastPosition = false;
    std::optional<Text> after = std::nullopt;
};

// The items a combo column offers. The function's address names the list,
// so a window builds one item model per list and shares it between columns.
using ChoiceList = const std::vector<std::string>& (*)();

// One column of a table file: how the file stores it, how the window edits it.
struct ColumnSpec {
    // The row attribute in the file; nullptr for a column that is not stored.
    const char* attribute = nullptr;
    // The cell's text when the row element lacks the attribute.
    std::string_view missingText = {};
    EditorKind editor = EditorKind::Text;
    ChoiceList list = nullptr;
    Text title{};
    std::optional<Text> hint = std::nullopt;
    bool hidden = false;
    // The cell's text in a row the file does not reach ("Y" for Enable).
    std::string_view resetText = {};
    // A missing-attribute text that depends on cells read before this one;
    // replaces missingText when set.
    std::string_view (*missingTextFor)(const TextTable& table, std::size_t row) = nullptr;
    // How the bank compiler reads the column of a stored row.
    CompiledReading compiled = {};
    // The message of a typed text that names no item of the column's list.
    std::optional<ListRefusal> listRefusal = std::nullopt;
    // A time in milliseconds: the report says so in the column's title.
    bool milliseconds = false;
};

// A stored column the compiler does not read: the user's own text (the Mnemonic).
inline bool isFreeText(const ColumnSpec& column)
{
    return column.attribute && column.compiled.kind == CompiledReading::Kind::None;
}

// A column enum's value as the index of its column.
template <typename Column>
requires std::is_enum_v<Column>
constexpr std::size_t columnIndex(Column column)
{
    return static_cast<std::size_t>(column);
}

// Whether a column list's row for a column of its enum stores the given
// attribute, or carries the given title (a column that is not stored): each
// list asserts it for every column of its enum beside it, so that the enum
// and the list cannot part when a column is added.
template <std::size_t N, typename Column>
constexpr bool columnStores(const std::array<ColumnSpec, N>& columns, Column column, std::string_view attribute)
{
    const std::size_t i = static_cast<std::size_t>(column);
    return i < N && columns[i].attribute && std::string_view(columns[i].attribute) == attribute;
}
template <std::size_t N, typename Column>
constexpr bool columnTitled(const std::array<ColumnSpec, N>& columns, Column column, Text title)
{
    const std::size_t i = static_cast<std::size_t>(column);
    return i < N && columns[i].title == title;
}

// The column list of a table's column enum (ReadColumn: kReadRequestColumns),
// given beside each list.
template <typename Column> struct ColumnsOf;

// The attribute names of a column list, for RowAttributes.
template <std::size_t N> constexpr std::array<const char*, N> attributeNames(const std::array<ColumnSpec, N>& columns)
{
    std::array<const char*, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = columns[i].attribute;
    return names;
}

// A table of text cells with a fixed number of rows: every value as typed.
// Rows and columns count from 0; messages name row r as r + 1.
class TextTable {
public:
    // No rows, no columns: a table still to be loaded.
    TextTable() : TextTable(0, 0) {}
    TextTable(std::size_t rowCount, std::size_t columnCount)
        : rows_(rowCount), columns_(columnCount), cells_(rowCount * columnCount)
    {
    }

    std::size_t rowCount() const { return rows_; }
    std::size_t columnCount() const { return columns_; }

    const std::string& cell(std::size_t row, std::size_t column) const { return cells_[row * columns_ + column]; }
    void setCell(std::size_t row, std::size_t column, std::string text)
    {
        cells_[row * columns_ + column] = std::move(text);
    }
    template <typename Column>
    requires std::is_enum_v<Column>
    const std::string& cell(std::size_t row, Column column) const
    {
        return cell(row, static_cast<std::size_t>(column));
    }

    bool operator==(const TextTable&) const = default;

private:
    std::size_t rows_;
    std::size_t columns_;
    std::vector<std::string> cells_;
};

// A table of kTableRows rows, each in its reset state.
TextTable makeTable(std::span<const ColumnSpec> columns, std::size_t rowCount = kTableRows);

// A row the file does not reach: its number in the row-number column, every
// other cell its column's reset text.
void resetRow(TextTable& table, std::span<const ColumnSpec> columns, std::size_t row);

// Rows in use: the run from the first row while the key cell, trimmed, is not
// empty. Only those are checked, stored and compiled.
std::size_t rowsInUse(const TextTable& table, std::size_t keyColumn);

// Every row whose key cell, trimmed, is not empty, in table order: a row typed
// below an empty one is in use too.
std::vector<std::size_t> usedRows(const TextTable& table, std::size_t keyColumn);

// Whether a row in use stands below a row that is not: storing the table
// closes up the gap, and the rows below it take new numbers.
bool hasGapsBetweenRowsInUse(const TextTable& table, std::size_t keyColumn);

// A cell the user edits or reads: every column but the row number.
inline bool isDataColumn(const ColumnSpec& column)
{
    return column.editor != EditorKind::RowNumber;
}

// The data columns a window shows, in order: all but the row number and the hidden ones.
std::vector<std::size_t> visibleDataColumns(std::span<const ColumnSpec> columns);

} // namespace tessera
