#include "core/tables/row_check.h"

#include <string>

#include "core/base/text.h"
#include "core/language/text_entries.h"
#include "core/tables/exchange_memory.h"

namespace tessera {
namespace {

// The three texts of a check box: ticked, cleared, and cleared by Insert Row.
bool isSwitchText(std::string_view text)
{
    return text == "Y" || text == "N" || text.empty();
}

bool isSwitchColumn(const ColumnSpec& column)
{
    return column.editor == EditorKind::CheckBox && column.compiled.kind == CompiledReading::Kind::Flag;
}

// "!! En Dest" and the rest of the message.
Refusal namedRefusal(const StoredTableDescriptor& table, std::size_t column, Text rest)
{
    return {column, {std::string("!! "), table.columns[column].title, rest}};
}

} // namespace

CheckFailure checkFailure(const StoredTableDescriptor& table, std::size_t row, Refusal refusal)
{
    const int shown = static_cast<int>(row) + 1;
    std::vector<MessagePart> parts{table.errorRow, std::to_string(shown)};
    parts.insert(parts.end(), std::make_move_iterator(refusal.tail.begin()),
                 std::make_move_iterator(refusal.tail.end()));
    return CheckFailure{shown, refusal.column, Message{std::move(parts)}};
}

EnableState enableState(const StoredTableDescriptor& table, std::string_view enable)
{
    if (!isSwitchText(enable)) return EnableState::Refused;
    const bool compiled = isCompiledRow(table, enable);
    if (compiled != (enable == "Y")) return EnableState::Refused;
    return compiled ? EnableState::Checked : EnableState::NotChecked;
}

Refusal switchRefusal(const StoredTableDescriptor& table, std::size_t column)
{
    return namedRefusal(table, column, Text::SwitchNotClear);
}

std::optional<Refusal> refusedSwitch(const StoredTableDescriptor& table, const TextTable& rows, std::size_t row)
{
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        if (isSwitchColumn(table.columns[column]) && !isSwitchText(rows.cell(row, column))) {
            return switchRefusal(table, column);
        }
    }
    return std::nullopt;
}

std::optional<Refusal> refusedMissingAttribute(const StoredTableDescriptor& table, const TextTable& rows,
                                               std::size_t row, std::uint32_t missing)
{
    for (std::size_t column = 0; column < table.columns.size() && missing != 0; ++column) {
        if ((missing & (std::uint32_t{1} << column)) == 0) continue;
        if (!readsAlikeWhenMissing(table.columns[column].compiled, rows.cell(row, column))) {
            return namedRefusal(table, column, Text::AttributeMissing);
        }
    }
    return std::nullopt;
}

std::optional<CheckFailure> checkRows(const StoredTableDescriptor& table, const TextTable& rows,
                                      std::span<const std::size_t> checked, std::span<const std::uint32_t> missing,
                                      const std::function<std::optional<Refusal>(std::size_t row)>& checkRow)
{
    for (std::size_t row : checked) {
        std::optional<Refusal> refusal;
        switch (enableState(table, rows.cell(row, table.enableColumn))) {
        case EnableState::NotChecked:
            continue;
        case EnableState::Refused:
            refusal = switchRefusal(table, table.enableColumn);
            break;
        case EnableState::Checked:
            refusal = checkRow(row);
            if (!refusal) refusal = refusedMissingAttribute(table, rows, row, row < missing.size() ? missing[row] : 0);
            break;
        }
        if (refusal) return checkFailure(table, row, std::move(*refusal));
    }
    return std::nullopt;
}

Message listValueRefusal(const StoredTableDescriptor& table, std::size_t column, std::size_t row)
{
    const ColumnSpec& definition = table.columns[column];
    std::vector<MessagePart> tail;
    if (const std::optional<ListRefusal>& refusal = definition.listRefusal) {
        tail.emplace_back(refusal->text);
        if (refusal->lastPosition) tail.emplace_back(std::to_string(kExchangeMemorySize - 1));
        if (refusal->after) tail.emplace_back(*refusal->after);
    } else {
        tail = {std::string("!! "), definition.title};
    }
    return checkFailure(table, row, {column, std::move(tail)}).message;
}

bool isWindowRow(const StoredTableDescriptor& table, const TextTable& rows, int bacnetType, std::size_t row)
{
    return row < rows.rowCount() && !trimView(rows.cell(row, keyColumn(table, bacnetType))).empty();
}

std::vector<std::size_t> fileRows(std::size_t filled)
{
    std::vector<std::size_t> rows(filled);
    for (std::size_t row = 0; row < filled; ++row) rows[row] = row;
    return rows;
}

} // namespace tessera
