#include "core/exchange/xlsx_writer.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include <xlsxwriter.h>

#include "core/base/atomic_file.h"
#include "core/exchange/cell_escapes.h"
#include "core/exchange/xlsx_reader.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/platform/platform_files.h"

namespace tessera {
namespace {

// A spreadsheet keeps a list of at most 255 characters in the rule itself.
constexpr std::size_t kInlineListLimit = 255;
// Excel's limit of a rule's error message.
constexpr std::size_t kRuleMessageLimit = 255;
constexpr std::size_t kSheetNameLimit = 31;
// Columns fit their widest text, within bounds that keep a sheet usable.
constexpr double kMinColumnWidth = 6;
constexpr double kMaxColumnWidth = 60;

std::size_t codePoints(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first bytes of text that hold at most limit characters.
std::string_view firstCodePoints(std::string_view text, std::size_t limit)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == limit) return text.substr(0, i);
    }
    return text;
}

bool isInlineList(const std::vector<std::string>& items)
{
    std::size_t length = items.empty() ? 0 : items.size() - 1;
    for (const std::string& item : items) {
        // The rule holds the items between quotes, separated by commas, as bytes.
        if (item.empty() || item.find_first_of(",\"") != std::string::npos ||
            std::any_of(item.begin(), item.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            return false;
        }
        length += item.size();
    }
    return !items.empty() && items.size() < 255 && length <= kInlineListLimit;
}

std::string replaced(std::string text, std::string_view token, std::string_view by)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size())) {
        text.replace(at, token.size(), by);
    }
    return text;
}

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

lxw_error addRule(lxw_worksheet* sheet, std::size_t column, std::size_t rows, const ColumnRule& rule)
{
    lxw_data_validation validation{};
    validation.ignore_blank = LXW_VALIDATION_ON;
    validation.show_error = LXW_VALIDATION_ON;
    validation.error_type =
        rule.kind == ColumnRule::Kind::WarningList ? LXW_VALIDATION_ERROR_TYPE_WARNING : LXW_VALIDATION_ERROR_TYPE_STOP;
    std::vector<char*> items;
    std::string formula;
    if (rule.kind == ColumnRule::Kind::Formula) {
        validation.validate = LXW_VALIDATION_TYPE_CUSTOM_FORMULA;
        formula = replaced(rule.formula, "{cell}", columnName(column) + "2");
        validation.value_formula = formula.data();
    } else if (isInlineList(rule.items)) {
        validation.validate = LXW_VALIDATION_TYPE_LIST;
        for (const std::string& item : rule.items) items.push_back(const_cast<char*>(item.c_str()));
        items.push_back(nullptr);
        validation.value_list = items.data();
    } else {
        // Every list of the tables fits; a longer one would need a sheet of
        // its own, whose range rule libxlsxwriter 1.1.4 does not free.
        return LXW_NO_ERROR;
    }
    std::string message(firstCodePoints(rule.errorMessage, kRuleMessageLimit));
    if (!message.empty()) validation.error_message = message.data();
    return worksheet_data_validation_range(sheet, 1, static_cast<lxw_col_t>(column), static_cast<lxw_row_t>(rows),
                                           static_cast<lxw_col_t>(column), &validation);
}

struct Formats {
    lxw_format* text;
    lxw_format* title;
};

// The cell named as its reader knows it: the row by its label (else its number
// in the sheet), the column by its title (else its letter).
Message cellTooLong(const WorkbookSheet& sheet, std::size_t row, std::size_t column)
{
    std::string rowName = row < sheet.rowLabels.size() ? sheet.rowLabels[row] : std::to_string(row + 1);
    std::string columnTitle;
    if (sheet.titleRow && *sheet.titleRow < sheet.rows.size() && column < sheet.rows[*sheet.titleRow].size()) {
        columnTitle = sheet.rows[*sheet.titleRow][column];
    }
    return Message{{Text::WorkbookSheetNamed, "\"" + sheet.name + "\"", Text::WorkbookRow, std::move(rowName),
                    Text::WorkbookColumn, columnTitle.empty() ? columnName(column) : columnTitle,
                    Text::WorkbookCellTooLong}};
}

// The first cell longer than a spreadsheet cell holds, as Excel counts it
// and as libxlsxwriter does (the escaped text, in code points).
std::optional<Message> firstCellTooLong(std::span<const WorkbookSheet> sheets)
{
    for (const WorkbookSheet& sheet : sheets) {
        for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
            for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
                const std::string& cell = sheet.rows[row][column];
                if (cellLength(cell) > kMaxWorkbookCellLength ||
                    codePoints(escapedUnderscores(cell)) > kMaxWorkbookCellLength) {
                    return cellTooLong(sheet, row, column);
                }
            }
        }
    }
    return std::nullopt;
}

lxw_error writeSheet(lxw_workbook* workbook, const WorkbookSheet& sheet, const Formats& formats)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    if (!worksheet) return LXW_ERROR_PARAMETER_VALIDATION;
    std::size_t columns = sheet.rules.size();
    for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
    std::vector<std::size_t> widths(columns, 0);
    for (std::size_t row = 0; row < sheet.rows.size(); ++row) {
        const bool title = sheet.titleRow == row;
        for (std::size_t column = 0; column < sheet.rows[row].size(); ++column) {
            const std::string& cell = sheet.rows[row][column];
            // A bold title is a little wider than its characters.
            if (row >= sheet.fitFromRow) widths[column] = std::max(widths[column], codePoints(cell) + (title ? 1 : 0));
            const std::string text = escapedUnderscores(cell);
            if (const lxw_error error =
                    worksheet_write_string(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                           text.c_str(), title ? formats.title : formats.text)) {
                return error;
            }
        }
    }
    for (std::size_t column = 0; column < columns; ++column) {
        const double width = std::clamp(static_cast<double>(widths[column]) + 2, kMinColumnWidth, kMaxColumnWidth);
        if (const lxw_error error = worksheet_set_column(worksheet, static_cast<lxw_col_t>(column),
                                                         static_cast<lxw_col_t>(column), width, formats.text)) {
            return error;
        }
    }
    if (sheet.titleRow) {
        worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(*sheet.titleRow + 1), 0);
        // Printed, a table keeps its columns on one page's width and its titles on every page.
        worksheet_repeat_rows(worksheet, 0, static_cast<lxw_row_t>(*sheet.titleRow));
    }
    worksheet_set_landscape(worksheet);
    worksheet_fit_to_pages(worksheet, 1, 0);
    worksheet_gridlines(worksheet, LXW_SHOW_ALL_GRIDLINES);
    for (std::size_t column = 0; column < sheet.rules.size() && sheet.ruledRows > 0; ++column) {
        if (!sheet.rules[column]) continue;
        if (const lxw_error error = addRule(worksheet, column, sheet.ruledRows, *sheet.rules[column])) return error;
    }
    return LXW_NO_ERROR;
}

} // namespace

std::string sheetName(std::string_view title, std::string_view fallback)
{
    std::string name;
    for (char c : title) name += std::string_view("\\/?*[]:").find(c) == std::string_view::npos ? c : '_';
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\''; };
    while (!name.empty() && blank(name.front())) name.erase(name.begin());
    while (!name.empty() && blank(name.back())) name.pop_back();
    name = std::string(firstCodePoints(name, kSheetNameLimit));
    while (!name.empty() && blank(name.back())) name.pop_back();
    return name.empty() ? std::string(fallback) : name;
}

IoResult writeWorkbook(const std::filesystem::path& path, std::span<const WorkbookSheet> sheets,
                       const StringTable& strings)
{
    if (const std::optional<Message> refusal = firstCellTooLong(sheets)) {
        return IoError{path, formatMessage(*refusal, strings), {}};
    }
    const std::filesystem::path temporary = temporaryFileBeside(path);
    // Created here first, so a folder that takes no file is reported with the system's reason.
    {
        platform::NewFile probe(temporary, path);
        if (probe.failed()) return IoError{path, probe.reason(), {}};
    }
    const auto removeTemporary = [&temporary] {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    };
    std::string temporaryFolder = platform::narrowTemporaryFolder();
    lxw_workbook_options options{};
    options.tmpdir = temporaryFolder.empty() ? nullptr : temporaryFolder.data();
    lxw_error error = LXW_NO_ERROR;
    {
        // libxlsxwriter opens the file by a narrow name (on Windows in the system's code page).
        const std::optional<std::string> name = platform::narrowName(temporary);
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(name ? workbook_new_opt(name->c_str(), &options)
                                                                    : nullptr);
        if (!name) {
            removeTemporary();
            return IoError{path, "the folder's name has no form the workbook writer can open", {}};
        }
        if (!workbook) {
            removeTemporary();
            return IoError{path, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED), {}};
        }
        Formats formats{workbook_add_format(workbook.get()), workbook_add_format(workbook.get())};
        format_set_num_format(formats.text, "@");
        format_set_num_format(formats.title, "@");
        format_set_bold(formats.title);
        for (const WorkbookSheet& sheet : sheets) {
            if ((error = writeSheet(workbook.get(), sheet, formats))) break;
        }
        if (!error) error = workbook_close(workbook.release());
    }
    if (error) {
        removeTemporary();
        const std::string reason =
            error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE
                ? std::string(lxw_strerror(error)) + " (" + std::generic_category().message(errno) + ")"
                : std::string(lxw_strerror(error));
        return IoError{path, reason, {}};
    }
    FileRead written = readFile(temporary);
    removeTemporary();
    if (!written.read()) return IoError{path, written.error ? written.error->reason : std::string(), {}};
    return writeFileAtomically(path, written.bytes);
}

} // namespace tessera
