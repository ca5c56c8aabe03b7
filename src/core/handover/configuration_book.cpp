#include "core/handover/configuration_book.h"

#include <array>

#include "core/bacnet/request_check.h"
#include "core/bacnet/request_file.h"
#include "core/base/text.h"
#include "core/can/frame_check.h"
#include "core/can/frame_file.h"
#include "core/configuration/stored_tables.h"
#include "core/exchange/table_workbook.h"
#include "core/handover/setting_rows.h"
#include "core/settings/bacnet_type.h"
#include "core/settings/par_gen_file.h"

namespace tessera {
namespace {

WorkbookSheet storedTableSheet(const StoredTableLoad& load, StoredTable table, const StringTable& strings)
{
    const ExchangeTable definition = exchangeTable(table, load.bacnetType);
    // The address column is titled as the BACnet access window titles it.
    const std::vector<std::string> titles = exchangeTitles(definition, strings, load.bacnetType == 1);
    return tableSheet(load.table, definition, titles, strings);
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
    ConfigurationBook book{{storedTableSheet(load, table, strings)}, std::nullopt, {}};
    if (load.rowsBeyond > 0) book.rowsLeftOut.emplace_back(table, load.rowsBeyond);
    return book;
}

ConfigurationBook configurationBook(const ConfigurationFiles& files, const StringTable& strings)
{
    ConfigurationBook book;
    for (StoredTable table : kStoredTables) {
        const StoredTableLoad load = loadStoredTable(files, table);
        if (load.error) return {{}, load.error, {}};
        book.sheets.push_back(storedTableSheet(load, table, strings));
        if (load.rowsBeyond > 0) book.rowsLeftOut.emplace_back(table, load.rowsBeyond);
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
    RequestTablesLoad requests = loadRequestTables(files.bacnetAccess);
    FrameTableLoad receive = loadFrameTable(files.canReceive, FrameTable::Receive);
    FrameTableLoad transmit = loadFrameTable(files.canSend, FrameTable::Transmit);
    for (const std::optional<IoError>* error : {&requests.error, &receive.error, &transmit.error}) {
        if (*error) return fail(BookImport::Outcome::Unreadable, "cannot read " + formatIoError(**error));
    }
    // Writing back would drop the rows the tables could not hold.
    const std::pair<std::size_t, Message> beyond[] = {
        {requests.readRows.beyond, rowsNotLoadedMessage(RequestTable::Read, requests.readRows.beyond)},
        {requests.writeRows.beyond, rowsNotLoadedMessage(RequestTable::Write, requests.writeRows.beyond)},
        {receive.rows.beyond, rowsNotLoadedMessage(FrameTable::Receive, receive.rows.beyond)},
        {transmit.rows.beyond, rowsNotLoadedMessage(FrameTable::Transmit, transmit.rows.beyond)}};
    for (const auto& [rows, message] : beyond) {
        if (rows > 0) return fail(BookImport::Outcome::Unreadable, formatMessage(message, texts));
    }

    std::array<TextTable*, 4> tables = {&requests.read, &requests.write, &receive.table, &transmit.table};
    std::array<bool, 4> imported{};
    for (std::size_t i = 0; i < kStoredTables.size(); ++i) {
        const StoredTable table = kStoredTables[i];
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
        const ImportPlan plan = planImport(*tables[i], definition, rows.rows, mode);
        if (plan.dropped > 0) {
            return fail(BookImport::Outcome::Refused,
                        formatMessage(Message{{"\"" + sheet->name + "\"", Text::WorkbookRowsDropped}}, texts));
        }
        for (const CellChange& change : plan.changes) tables[i]->setCell(change.row, change.column, change.text);
        imported[i] = true;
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

    if (imported[0] || imported[1]) {
        if (const auto failure = checkRequestTables(bacnetType, requests.read, requests.write)) {
            std::string problem = formatCheckFailure(failure->failure, texts);
            if (!storedType) problem = texts.text(Text::SelectBacnetType) + "\n" + problem;
            return fail(BookImport::Outcome::Refused, problem);
        }
        FileBytes file = requestTablesBytes(files.bacnetAccess, bacnetType, requests.read, requests.write);
        if (file.refusal) return fail(BookImport::Outcome::Refused, formatIoError(*file.refusal));
        result.paths.push_back(files.bacnetAccess);
        result.bytes.push_back(std::move(file.bytes));
    }
    const std::tuple<bool, FrameTable, const TextTable*, const std::filesystem::path*> frames[] = {
        {imported[2], FrameTable::Receive, &receive.table, &files.canReceive},
        {imported[3], FrameTable::Transmit, &transmit.table, &files.canSend}};
    for (const auto& [wanted, kind, table, path] : frames) {
        if (!wanted) continue;
        if (const auto failure = checkFrameTable(kind, *table)) {
            return fail(BookImport::Outcome::Refused, formatCheckFailure(*failure, texts));
        }
        FileBytes file = frameTableBytes(*path, kind, *table);
        if (file.refusal) return fail(BookImport::Outcome::Refused, formatIoError(*file.refusal));
        result.paths.push_back(*path);
        result.bytes.push_back(std::move(file.bytes));
    }
    return result;
}

} // namespace tessera
