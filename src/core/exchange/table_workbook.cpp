#include "core/exchange/table_workbook.h"

#include "core/base/text.h"
#include "core/language/text_entries.h"
#include "core/tables/exchange_memory.h"

namespace tessera {
namespace {

// A whole number 0..1439 as the position list spells it ("12", not "012",
// "12.0" or "1E1"): the cell's text is the number's own spelling. The cells
// are text cells, so the rule compares texts.
constexpr std::string_view kPositionFormula =
    "IFERROR(AND({cell}=TEXT(VALUE({cell}),\"0\"),VALUE({cell})>=0,VALUE({cell})<=1439),FALSE)";

ColumnRule positionRule(bool none, const StringTable& strings)
{
    ColumnRule rule{ColumnRule::Kind::Formula, {}, {}, {}};
    // EXACT: the check takes "None" as the list spells it, not "none".
    rule.formula =
        none ? "OR(EXACT({cell},\"None\")," + std::string(kPositionFormula) + ")" : std::string(kPositionFormula);
    rule.errorMessage = trim(strings.text(none ? Text::PositionRuleOrNone : Text::PositionRule));
    return rule;
}

std::optional<ColumnRule> ruleOf(const ColumnSpec& column, const StringTable& strings)
{
    switch (column.editor) {
    case EditorKind::CheckBox:
        return ColumnRule{ColumnRule::Kind::List, {"Y", "N"}, {}, {}};
    case EditorKind::ListCombo:
        if (column.list == exchangeMemoryPositionsOrNone) return positionRule(true, strings);
        if (column.list == exchangeMemoryPositions) return positionRule(false, strings);
        [[fallthrough]];
    case EditorKind::TextCombo: {
        if (!column.list) return std::nullopt;
        ColumnRule rule{column.editor == EditorKind::ListCombo ? ColumnRule::Kind::List : ColumnRule::Kind::WarningList,
                        {},
                        {},
                        {}};
        for (const std::string& item : column.list()) {
            if (!item.empty()) rule.items.push_back(item);
        }
        if (rule.items.empty()) return std::nullopt;
        return rule;
    }
    default:
        return std::nullopt;
    }
}

std::vector<std::string> sheetTitles(const ExchangeTable& definition, std::span<const StringTable> languages)
{
    std::vector<std::string> titles;
    for (const StringTable& strings : languages) {
        titles.push_back(sheetName(strings.text(definition.sheetTitle), StringTable().text(definition.sheetTitle)));
    }
    return titles;
}

} // namespace

std::vector<std::optional<ColumnRule>> columnRules(const ExchangeTable& definition, const StringTable& strings)
{
    std::vector<std::optional<ColumnRule>> rules;
    for (std::size_t column : exchangedColumns(definition.columns)) {
        rules.push_back(ruleOf(definition.columns[column], strings));
    }
    return rules;
}

WorkbookSheet tableSheet(const TextTable& table, const ExchangeTable& definition, std::span<const std::string> titles,
                         const StringTable& strings)
{
    WorkbookSheet sheet;
    sheet.name = sheetName(strings.text(definition.sheetTitle), StringTable().text(definition.sheetTitle));
    sheet.rows = exportTable(table, definition, titles, ExchangeFormat::Workbook);
    sheet.rules = columnRules(definition, strings);
    sheet.ruledRows = table.rowCount();
    // The rows as the table numbers them: the rows in use close up their gaps in the sheet.
    sheet.rowLabels.emplace_back();
    for (std::size_t row : usedRows(table, definition.keyColumn)) sheet.rowLabels.push_back(std::to_string(row + 1));
    return sheet;
}

const WorkbookSheetCells* sheetOfTable(const WorkbookContents& book, const ExchangeTable& definition,
                                       std::span<const StringTable> languages, bool firstSheetOtherwise)
{
    const std::vector<std::string> titles = sheetTitles(definition, languages);
    for (const WorkbookSheetCells& sheet : book.sheets) {
        for (const std::string& title : titles) {
            if (sameTextIgnoringCase(trimView(sheet.name), trimView(title))) return &sheet;
        }
    }
    if (!firstSheetOtherwise) return nullptr;
    for (const WorkbookSheetCells& sheet : book.sheets) {
        if (!sheet.hidden) return &sheet;
    }
    return nullptr;
}

TableImport importSheet(const WorkbookSheetCells& sheet, const ExchangeTable& definition,
                        std::span<const StringTable> languages)
{
    if (sheet.refusal) return {{}, {}, sheet.refusal};
    return importTable(sheet.rows, definition, languages, ExchangeFormat::Workbook);
}

} // namespace tessera
