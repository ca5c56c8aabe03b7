#include "core/tables/cell_block.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "core/base/int_conversion.h"
#include "core/base/text.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

bool isLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

bool needsQuotes(std::string_view field)
{
    return field.find_first_of("\t\n\r\"") != std::string_view::npos;
}

// A name as the lists compare it: in capitals, without blanks around it.
std::string nameKey(std::string_view text)
{
    return upperCase(trimView(text));
}

// List items by their key, built once per list and edit: the position lists
// hold 1441 items.
class ListLookup {
public:
    // The item a text names: itself, the same name in another case or with
    // blanks around it, or, for a number, the item that spells it ("012" is "12").
    const std::string* find(ChoiceList list, std::string_view text)
    {
        auto [entry, added] = lists_.try_emplace(list);
        if (added) {
            for (const std::string& item : list()) entry->second.try_emplace(nameKey(item), &item);
        }
        const auto& items = entry->second;
        auto found = items.find(nameKey(text));
        if (found == items.end()) {
            if (const auto number = tryStrToInt(trimView(text))) found = items.find(std::to_string(*number));
        }
        return found == items.end() ? nullptr : found->second;
    }

private:
    std::map<ChoiceList, std::unordered_map<std::string, const std::string*>> lists_;
};

std::optional<std::string> pastedText(const ColumnSpec& columnSpec, std::string_view text, ListLookup& lookup)
{
    switch (columnSpec.editor) {
    case EditorKind::Text:
    case EditorKind::TextCombo:
        return std::string(text);
    case EditorKind::CheckBox: {
        const std::string value = upperCase(trimView(text));
        if (value == "Y" || value == "N") return value;
        return std::nullopt;
    }
    case EditorKind::ListCombo: {
        if (trimView(text).empty()) return std::string();
        if (!columnSpec.list) return std::nullopt;
        if (const std::string* item = lookup.find(columnSpec.list, text)) return *item;
        return std::nullopt;
    }
    case EditorKind::RowNumber:
    case EditorKind::ReadOnly:
    case EditorKind::ReadOnlyCheckBox:
        break;
    }
    return std::nullopt;
}

void addPasted(const TextTable& table, const ColumnSpec& columnSpec, std::size_t row, std::size_t column,
               std::string_view text, ListLookup& lookup, CellPaste& paste)
{
    const std::string& current = table.cell(row, column);
    const auto kept = pastedText(columnSpec, text, lookup);
    if (!kept) {
        if (text != current) {
            ++paste.refused;
            paste.refusals.push_back({row, column, std::string(text)});
        }
        return;
    }
    if (*kept != current) paste.changes.push_back({row, column, *kept});
}

} // namespace

CellBlock parseTabSeparated(std::string_view text)
{
    CellBlock block;
    if (text.empty()) return block;
    std::vector<std::string> line;
    std::string field;
    bool fieldStart = true;
    std::size_t i = 0;
    while (i < text.size()) {
        // A quoted field: up to the quote that is not doubled.
        if (fieldStart && text[i] == '"') {
            fieldStart = false;
            const std::size_t start = i;
            std::string quoted;
            bool closed = false;
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') {
                    quoted += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    quoted += '"';
                    ++i;
                } else {
                    closed = true;
                    ++i;
                    break;
                }
            }
            // A quote that never closes is an ordinary character.
            if (!closed) {
                i = start;
                field += text[i++];
                continue;
            }
            field = std::move(quoted);
            // Whatever follows the closing quote up to the separator belongs to the field.
            while (i < text.size() && text[i] != '\t' && !isLineBreak(text[i])) field += text[i++];
            continue;
        }
        const char c = text[i];
        fieldStart = c == '\t' || isLineBreak(c);
        if (c == '\t') {
            line.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (isLineBreak(c)) {
            line.push_back(std::move(field));
            field.clear();
            block.push_back(std::move(line));
            line.clear();
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            field += c;
            ++i;
        }
    }
    // The last line, unless a line break ended it.
    if (!isLineBreak(text.back())) {
        line.push_back(std::move(field));
        block.push_back(std::move(line));
    }
    return block;
}

std::string formatTabSeparated(const CellBlock& block)
{
    std::string text;
    for (std::size_t r = 0; r < block.size(); ++r) {
        if (r > 0) text += '\n';
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            if (c > 0) text += '\t';
            const std::string& field = block[r][c];
            if (!needsQuotes(field)) {
                text += field;
                continue;
            }
            text += '"';
            for (char ch : field) {
                if (ch == '"') text += '"';
                text += ch;
            }
            text += '"';
        }
    }
    return text;
}

std::optional<std::string> pastedCellText(const ColumnSpec& columnSpec, std::string_view text)
{
    ListLookup lookup;
    return pastedText(columnSpec, text, lookup);
}

CellPaste planBlockPaste(const TextTable& table, std::span<const ColumnSpec> columns,
                         std::span<const std::size_t> visibleColumns, std::size_t row, std::size_t firstVisible,
                         const CellBlock& block)
{
    CellPaste paste;
    ListLookup lookup;
    std::size_t lastColumnLeftOut = 0;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const std::vector<std::string>& line = block[r];
        bool rowLeftOut = false;
        for (std::size_t c = 0; c < line.size(); ++c) {
            const bool inside = row + r < table.rowCount() && firstVisible + c < visibleColumns.size();
            if (inside) {
                const std::size_t column = visibleColumns[firstVisible + c];
                addPasted(table, columns[column], row + r, column, line[c], lookup, paste);
            } else if (!line[c].empty()) {
                ++paste.valuesLeftOut;
                rowLeftOut = rowLeftOut || row + r >= table.rowCount();
                if (firstVisible + c >= visibleColumns.size()) {
                    lastColumnLeftOut = std::max(lastColumnLeftOut, firstVisible + c + 1 - visibleColumns.size());
                }
            }
        }
        paste.rowsLeftOut += rowLeftOut ? 1 : 0;
    }
    paste.columnsLeftOut = lastColumnLeftOut;
    return paste;
}

std::optional<Message> pasteLeftOutMessage(const CellPaste& paste)
{
    if (paste.valuesLeftOut == 0) return std::nullopt;
    Message message{{CountPart{paste.valuesLeftOut, Text::PasteLeftOut}}};
    // The rows' part ends the sentence when no column was left out.
    if (paste.rowsLeftOut > 0) {
        const Text rows = paste.columnsLeftOut > 0 ? Text::PasteRowsLeftOut : Text::PasteRowsLeftOutLast;
        message.parts.emplace_back(CountPart{paste.rowsLeftOut, rows});
    }
    if (paste.columnsLeftOut > 0)
        message.parts.emplace_back(CountPart{paste.columnsLeftOut, Text::PasteColumnsLeftOut});
    return message;
}

std::optional<Message> pasteRefusedMessage(const CellPaste& paste, std::span<const ColumnSpec> columns, bool filled)
{
    if (paste.refused == 0) return std::nullopt;
    Message message{{CountPart{paste.refused, filled ? Text::FilledValuesRefused : Text::PastedValuesRefused}}};
    const std::size_t named = std::min(kNamedRefusals, paste.refusals.size());
    for (std::size_t i = 0; i < named; ++i) {
        const CellChange& cell = paste.refusals[i];
        message.parts.insert(message.parts.end(), {std::string("\n"), Text::RefusedCellRow,
                                                   std::to_string(cell.row + 1) + ", ", columns[cell.column].title,
                                                   std::string(": ") + (cell.text.empty() ? "\"\"" : cell.text)});
    }
    if (paste.refusals.size() > named) {
        message.parts.insert(message.parts.end(),
                             {std::string("\n"), CountPart{paste.refusals.size() - named, Text::MoreCellsNotNamed}});
    }
    return message;
}

CellPaste planFill(const TextTable& table, std::span<const ColumnSpec> columns, std::span<const CellAt> cells,
                   std::string_view text)
{
    CellPaste paste;
    ListLookup lookup;
    for (const CellAt& cell : cells) addPasted(table, columns[cell.column], cell.row, cell.column, text, lookup, paste);
    return paste;
}

CellPaste planFillDown(const TextTable& table, std::span<const ColumnSpec> columns, std::span<const CellAt> cells)
{
    // The topmost selected cell of each column gives its text.
    std::map<std::size_t, std::size_t> topRows;
    for (const CellAt& cell : cells) {
        auto [top, added] = topRows.try_emplace(cell.column, cell.row);
        if (!added) top->second = std::min(top->second, cell.row);
    }
    std::vector<CellAt> ordered(cells.begin(), cells.end());
    std::sort(ordered.begin(), ordered.end(),
              [](const CellAt& a, const CellAt& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });
    CellPaste paste;
    ListLookup lookup;
    for (const CellAt& cell : ordered) {
        const std::size_t top = topRows[cell.column];
        if (cell.row == top) continue;
        addPasted(table, columns[cell.column], cell.row, cell.column, table.cell(top, cell.column), lookup, paste);
    }
    return paste;
}

std::vector<CellChange> planClear(const TextTable& table, std::span<const ColumnSpec> columns,
                                  std::span<const CellAt> cells)
{
    std::vector<CellChange> changes;
    for (const CellAt& cell : cells) {
        const EditorKind editor = columns[cell.column].editor;
        const bool cleared =
            editor == EditorKind::Text || editor == EditorKind::TextCombo || editor == EditorKind::ListCombo;
        if (cleared && !table.cell(cell.row, cell.column).empty()) changes.push_back({cell.row, cell.column, {}});
    }
    return changes;
}

CellBlock copyBlock(const TextTable& table, std::size_t firstRow, std::size_t lastRow,
                    std::span<const std::size_t> columns)
{
    CellBlock block;
    for (std::size_t row = firstRow; row <= lastRow && row < table.rowCount(); ++row) {
        std::vector<std::string>& line = block.emplace_back();
        for (std::size_t column : columns) line.push_back(table.cell(row, column));
    }
    return block;
}

} // namespace tessera
