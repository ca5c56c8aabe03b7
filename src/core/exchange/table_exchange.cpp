#include "core/exchange/table_exchange.h"

#include <algorithm>

#include "core/base/text.h"
#include "core/language/language_file.h"
#include "core/language/text_entries.h"

namespace tessera {
namespace {

bool allEmpty(std::span<const std::string> fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); });
}

std::vector<Text> titleEntries(const ExchangeTable& definition, std::size_t column)
{
    std::vector<Text> entries{definition.columns[column].title};
    if (definition.typeTitledColumn == column) entries.push_back(textAt(definition.columns[column].title, 1));
    return entries;
}

bool namesColumn(std::string_view title, const ExchangeTable& definition, std::size_t column,
                 std::span<const StringTable> languages)
{
    const std::string_view wanted = trimView(title);
    for (const StringTable& strings : languages) {
        for (Text entry : titleEntries(definition, column)) {
            if (sameTextIgnoringCase(trimView(strings.text(entry)), wanted)) return true;
        }
    }
    return false;
}

// The table column a title names, skipping columns already taken; the
// row-number column's title names the row-number column.
std::optional<std::size_t> columnTitled(std::string_view title, const ExchangeTable& definition,
                                        std::span<const StringTable> languages, const std::vector<bool>& taken)
{
    for (std::size_t column = 0; column < definition.columns.size(); ++column) {
        if (!taken[column] && namesColumn(title, definition, column, languages)) return column;
    }
    return std::nullopt;
}

bool isTitleLine(std::span<const std::string> fields, const ExchangeTable& definition,
                 std::span<const StringTable> languages)
{
    const std::vector<bool> none(definition.columns.size(), false);
    return std::any_of(fields.begin(), fields.end(), [&](const std::string& field) {
        return !trimView(field).empty() && columnTitled(field, definition, languages, none).has_value();
    });
}

Message refusal(Text entry, std::string detail)
{
    return Message{{entry, std::move(detail)}};
}

// A number as a spreadsheet reads one: a sign, digits with a decimal point,
// an exponent; such a cell is a value, not a formula, whatever its sign.
bool isPlainNumber(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// Where each field of a line goes: a table column, or nowhere.
using FieldColumns = std::vector<std::optional<std::size_t>>;

// A field without a title at this place of the line.
constexpr std::size_t kUntitled = static_cast<std::size_t>(-1);

std::optional<Message> matchTitles(std::span<const std::string> titles, const ExchangeTable& definition,
                                   std::span<const StringTable> languages, FieldColumns& fieldColumns)
{
    std::vector<bool> taken(definition.columns.size(), false);
    for (const std::string& title : titles) {
        if (trimView(title).empty()) {
            fieldColumns.push_back(kUntitled);
            continue;
        }
        const std::optional<std::size_t> column = columnTitled(title, definition, languages, taken);
        if (!column) {
            const std::vector<bool> none(definition.columns.size(), false);
            const bool twice = columnTitled(title, definition, languages, none).has_value();
            return refusal(twice ? Text::ImportTitleTwice : Text::ImportUnknownTitle, "\"" + title + "\"");
        }
        taken[*column] = true;
        // The row numbers of the file are not the table's: the rows go where the import puts them.
        fieldColumns.push_back(isDataColumn(definition.columns[*column]) ? column : std::nullopt);
    }
    return std::nullopt;
}

} // namespace

std::vector<std::size_t> exchangedColumns(std::span<const ColumnSpec> columns)
{
    std::vector<std::size_t> result;
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].attribute != nullptr) result.push_back(column);
    }
    return result;
}

std::vector<std::string> exchangeTitles(const ExchangeTable& definition, const StringTable& strings,
                                        bool secondTypeTitle)
{
    std::vector<std::string> titles;
    for (std::size_t column : exchangedColumns(definition.columns)) {
        const bool second = secondTypeTitle && definition.typeTitledColumn == column;
        titles.push_back(strings.text(textAt(definition.columns[column].title, second ? 1 : 0)));
    }
    return titles;
}

std::string exportedCell(std::string_view cell)
{
    const bool formula = !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
    if ((formula && !isPlainNumber(cell)) || cell.starts_with('\'')) return "'" + std::string(cell);
    return std::string(cell);
}

std::string importedCell(std::string_view field)
{
    if (field.starts_with('\'')) field.remove_prefix(1);
    return std::string(field);
}

CellBlock exportTable(const TextTable& table, const ExchangeTable& definition, std::span<const std::string> titles,
                      ExchangeFormat format)
{
    const std::vector<std::size_t> columns = exchangedColumns(definition.columns);
    CellBlock block;
    block.emplace_back(titles.begin(), titles.end());
    for (std::size_t row : usedRows(table, definition.keyColumn)) {
        std::vector<std::string>& line = block.emplace_back();
        for (std::size_t column : columns) {
            const std::string& cell = table.cell(row, column);
            line.push_back(format == ExchangeFormat::Csv ? exportedCell(cell) : cell);
        }
    }
    return block;
}

std::vector<StringTable> titleLanguages(const std::filesystem::path& languageDir)
{
    std::vector<StringTable> languages(1);
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(languageDir, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".lng") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        StringTable strings;
        if (readLngFile(strings, file)) languages.push_back(std::move(strings));
    }
    return languages;
}

TableImport importTable(const CellBlock& block, const ExchangeTable& definition, std::span<const StringTable> languages,
                        ExchangeFormat format)
{
    TableImport result;
    if (block.empty()) return result;

    FieldColumns fieldColumns;
    std::size_t firstRowLine = 0;
    if (isTitleLine(block.front(), definition, languages)) {
        if (auto refused = matchTitles(block.front(), definition, languages, fieldColumns)) {
            result.refusal = std::move(refused);
            return result;
        }
        firstRowLine = 1;
    } else {
        for (std::size_t column : exchangedColumns(definition.columns)) fieldColumns.push_back(column);
    }

    std::vector<bool> named(definition.columns.size(), false);
    for (const std::optional<std::size_t>& column : fieldColumns) {
        if (column && *column != kUntitled) named[*column] = true;
    }

    TextTable rows(block.size() - firstRowLine, definition.columns.size());
    std::size_t rowCount = 0;
    for (std::size_t line = firstRowLine; line < block.size(); ++line) {
        const std::vector<std::string>& fields = block[line];
        if (allEmpty(fields)) continue;
        if (fields.size() > fieldColumns.size() && !allEmpty(std::span(fields).subspan(fieldColumns.size()))) {
            result.refusal = refusal(Text::ImportTooManyValues, std::to_string(line + 1));
            return result;
        }
        for (std::size_t field = 0; field < fields.size() && field < fieldColumns.size(); ++field) {
            const std::optional<std::size_t> column = fieldColumns[field];
            if (!column) continue;
            // Values under an empty title would be lost without a word.
            if (*column == kUntitled) {
                if (fields[field].empty()) continue;
                result.refusal = refusal(Text::ImportUnknownTitle, "\"\"");
                return result;
            }
            if (unkeepableCharacter(fields[field])) {
                result.refusal = Message{{Text::ImportUnkeepableCharacter, std::to_string(line + 1),
                                          Text::ImportUnkeepableField, std::to_string(field + 1)}};
                return result;
            }
            rows.setCell(rowCount, *column,
                         format == ExchangeFormat::Csv ? importedCell(fields[field]) : fields[field]);
        }
        // Columns the file does not hold, in table order, as a stored row without the attribute.
        for (std::size_t column = 0; column < definition.columns.size(); ++column) {
            const ColumnSpec& columnSpec = definition.columns[column];
            if (named[column] || !isDataColumn(columnSpec)) continue;
            const std::string_view missing =
                columnSpec.missingTextFor ? columnSpec.missingTextFor(rows, rowCount) : columnSpec.missingText;
            rows.setCell(rowCount, column, std::string(missing));
        }
        result.lines.push_back(line);
        ++rowCount;
    }
    for (std::size_t row = 0; row < rowCount; ++row) {
        std::vector<std::string>& cells = result.rows.emplace_back();
        for (std::size_t column = 0; column < definition.columns.size(); ++column)
            cells.push_back(rows.cell(row, column));
    }
    return result;
}

ImportPlan planImport(const TextTable& table, const ExchangeTable& definition,
                      const std::vector<std::vector<std::string>>& rows, ImportMode mode)
{
    ImportPlan plan;
    std::size_t firstRow = 0;
    if (mode == ImportMode::Append) {
        const std::vector<std::size_t> used = usedRows(table, definition.keyColumn);
        firstRow = used.empty() ? 0 : used.back() + 1;
    }
    TextTable after = table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t row = firstRow + i;
        if (row >= table.rowCount()) {
            plan.dropped = rows.size() - i;
            break;
        }
        for (std::size_t column = 0; column < definition.columns.size(); ++column) {
            if (isDataColumn(definition.columns[column])) after.setCell(row, column, rows[i][column]);
        }
    }
    if (mode == ImportMode::Replace) {
        for (std::size_t row = rows.size(); row < table.rowCount(); ++row) resetRow(after, definition.columns, row);
    }
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        for (std::size_t column = 0; column < definition.columns.size(); ++column) {
            if (after.cell(row, column) != table.cell(row, column)) {
                plan.changes.push_back({row, column, after.cell(row, column)});
            }
        }
    }
    return plan;
}

} // namespace tessera
