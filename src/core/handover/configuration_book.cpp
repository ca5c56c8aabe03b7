#include "core/handover/configuration_book.h"

#include "core/base/text.h"
#include "core/configuration/stored_tables.h"
#include "core/exchange/table_workbook.h"
#include "core/handover/setting_rows.h"
#include "core/language/text_entries.h"
#include "core/settings/bacnet_type.h"
#include "core/settings/par_gen_file.h"

namespace tessera {
namespace {

WorkbookSheet storedTableSheet(const TextTable& rows, int bacnetType, StoredTable table, const StringTable& strings)
{
    const ExchangeTable definition = exchangeTable(table, bacnetType);
    // The address column is titled as the BACnet access window titles it.
    const std::vector<std::string> titles = exchangeTitles(definition, strings, bacnetType == 1);
    return tableSheet(rows, definition, titles, strings);
}

WorkbookSheet settingsSheet(const ParGen& record, const StringTable& strings)
{
    WorkbookSheet sheet;
    sheet.name = sheetName(strings.text(Text::SheetSettings), StringTable().text(Text::SheetSettings));
    sheet.rows.push_back({trim(strings.text(Text::SettingsSheetNote))});
    sheet.rows.push_back({});
    sheet.rows.push_back(
        {trim(strings.text(Text::SettingsSheetSetting)), trim(strings.text(Text::SettingsSheetValue))});
    for (const SettingRow& row : settingRows(strings, record)) sheet.rows.push_back({row.label, row.value});
    sheet.titleRow = 2;
    // The note runs over the empty cells beside it.
    sheet.fitFromRow = 2;
    return sheet;
}

// The first imported row whose key cell (trimmed) is empty, named by its row of the sheet.
std::optional<Message> rowWithoutKey(const WorkbookSheetCells& sheet, const TableImport& rows,
                                     const ExchangeTable& definition, int bacnetType)
{
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        if (!trimView(rows.rows[i][definition.keyColumn]).empty()) continue;
        // The address column is titled by the BACnet type, as the window titles it.
        const bool second = definition.typeTitledColumn == definition.keyColumn && bacnetType == 1;
        return Message{{Text::WorkbookSheet, "\"" + sheet.name + "\"", Text::WorkbookRow,
                        std::to_string(rows.lines[i] + 1), Text::ImportRowWithoutKey,
                        textAt(definition.columns[definition.keyColumn].title, second ? 1 : 0),
                        Text::ImportRowWithoutKeyLost}};
    }
    return std::nullopt;
}

std::string tableSheetTitle(StoredTable table, const StringTable& texts)
{
    return sheetName(texts.text(storedTable(table).sheetTitle), StringTable().text(storedTable(table).sheetTitle));
}

} // namespace

ConfigurationBook tableBook(const ConfigurationFiles& files, StoredTable table, const StringTable& strings)
{
    const StoredTableLoad load = loadStoredTable(files, table);
    if (load.error) return {{}, load.error, {}};
    ConfigurationBook book{{storedTableSheet(load.table, load.bacnetType, table, strings)}, std::nullopt, {}};
    if (load.rowsBeyond > 0) book.rowsLeftOut.emplace_back(table, load.rowsBeyond);
    return book;
}

ConfigurationBook configurationBook(const ConfigurationFiles& files, const StringTable& strings)
{
    ConfigurationBook book;
    // The BACnet access window works with BACnet/IP when the type cannot be read.
    const int bacnetType = readBacnetType(files.parGen).value_or(0);
    const StoredTablesRead stored = readStoredTables(files);
    if (stored.error) return {{}, stored.error, {}};
    for (StoredTable table : kStoredTables) {
        book.sheets.push_back(storedTableSheet(stored.tables[table], bacnetType, table, strings));
        if (stored.rows[table].beyond > 0) book.rowsLeftOut.emplace_back(table, stored.rows[table].beyond);
    }
    const ParGenLoad settings = loadParGen(files.parGen);
    if (settings.error && settings.malformed()) return {{}, settings.error, {}};
    book.sheets.push_back(settingsSheet(settings.record, strings));
    return book;
}

std::vector<StringTable> bookLanguages(const std::filesystem::path& configurationFolder)
{
    const std::filesystem::path absolute = std::filesystem::absolute(configurationFolder).lexically_normal();
    // PROJECTS/NAME/ and PROJECTS/NAME alike.
    const std::filesystem::path folder = absolute.has_filename() ? absolute : absolute.parent_path();
    return titleLanguages(folder.parent_path().parent_path() / "LANGUAGE");
}

BookImport importConfigurationBook(const ConfigurationFiles& files, const WorkbookContents& book,
                                   std::span<const StringTable> languages, ImportMode mode, const StringTable& texts)
{
    BookImport result;
    const auto fail = [&result](BookImport::Outcome outcome, std::string problem) {
        result.outcome = outcome;
        result.problem = std::move(problem);
        result.paths.clear();
        result.bytes.clear();
        return result;
    };
    if (book.refusal) return fail(BookImport::Outcome::Unreadable, formatMessage(*book.refusal, texts));

    // The BACnet type decides the requests' key and checks: a damaged ParGen.xml is no "no type".
    if (const ParGenLoad settings = loadParGen(files.parGen); settings.error) {
        return fail(BookImport::Outcome::Unreadable, "cannot read " + formatIoError(*settings.error));
    }
    const std::optional<int> storedType = readBacnetType(files.parGen);
    const int bacnetType = storedType.value_or(0);
    StoredTablesRead stored = readStoredTables(files);
    if (stored.error) return fail(BookImport::Outcome::Unreadable, "cannot read " + formatIoError(*stored.error));
    // Writing back would drop the rows the tables could not hold.
    if (const std::optional<Message> beyond = rowsBeyondTables(stored)) {
        return fail(BookImport::Outcome::Unreadable, formatMessage(*beyond, texts));
    }

    PerStoredTable<bool> imported;
    for (StoredTable table : kStoredTables) {
        const ExchangeTable definition = exchangeTable(table, bacnetType);
        const WorkbookSheetCells* sheet = sheetOfTable(book, definition, languages, false);
        if (!sheet) continue;
        const TableImport rows = importSheet(*sheet, definition, languages);
        if (rows.refusal) {
            return fail(sheet->pastLastRow ? BookImport::Outcome::Refused : BookImport::Outcome::Unreadable,
                        formatMessage(*rows.refusal, texts));
        }
        // A row without its key cell would not be stored, and the count would say it was.
        if (const std::optional<Message> keyless = rowWithoutKey(*sheet, rows, definition, bacnetType)) {
            return fail(BookImport::Outcome::Refused, formatMessage(*keyless, texts));
        }
        TextTable& tableRows = stored.tables[table];
        const ImportPlan plan = planImport(tableRows, definition, rows.rows, mode);
        if (plan.dropped > 0) {
            return fail(BookImport::Outcome::Refused,
                        formatMessage(Message{{"\"" + sheet->name + "\"", Text::WorkbookRowsDropped}}, texts));
        }
        for (const CellChange& change : plan.changes) tableRows.setCell(change.row, change.column, change.text);
        imported[table] = true;
        result.summary.push_back(tableSheetTitle(table, texts) + ": " + std::to_string(rows.rows.size()) + " rows");
    }
    if (result.summary.empty()) {
        std::string names;
        for (StoredTable table : kStoredTables) {
            names += (names.empty() ? "\"" : ", \"") + tableSheetTitle(table, texts) + "\"";
        }
        return fail(BookImport::Outcome::Unreadable,
                    formatMessage(Message{{Text::WorkbookNoTableSheet, names}}, texts));
    }

    StoredFilesToWrite written = storedFilesToWrite(files, stored.tables, imported, bacnetType);
    if (written.failure) {
        const auto& [table, failure] = *written.failure;
        std::string problem = formatCheckFailure(failure, texts);
        // The request tables were checked for BACnet/IP.
        if (!storedType && !holdsFrames(storedTable(table)))
            problem = texts.text(Text::SelectBacnetType) + "\n" + problem;
        return fail(BookImport::Outcome::Refused, problem);
    }
    if (written.refusal) return fail(BookImport::Outcome::Refused, formatIoError(*written.refusal));
    result.paths = std::move(written.paths);
    result.bytes = std::move(written.bytes);
    return result;
}

} // namespace tessera
