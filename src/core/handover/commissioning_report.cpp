#include "core/handover/commissioning_report.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/text.h"
#include "core/configuration/stored_tables.h"
#include "core/handover/memory_picture.h"
#include "core/handover/report_details.h"
#include "core/handover/setting_rows.h"
#include "core/handover/written_banks.h"
#include "core/image/bank_compiler.h"
#include "core/language/plural_forms.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/memory/memory_map.h"
#include "core/memory/bus_load.h"
#include "core/memory/memory_map_text.h"
#include "core/platform/local_time.h"
#include "core/settings/bacnet_type.h"
#include "core/settings/par_gen_fields.h"
#include "core/settings/par_gen_file.h"
#include "core/tables/stored_rows.h"

namespace tessera {
namespace {

// Builds the document block by block.
class Builder {
public:
    explicit Builder(const StringTable& strings) : strings_(strings) {}

    const std::string& text(Text entry) const { return strings_.text(entry); }
    ReportBlock& add(ReportBlock::Kind kind, std::string text = {})
    {
        ReportBlock& block = document.blocks.emplace_back();
        block.kind = kind;
        block.text = std::move(text);
        return block;
    }
    // A heading that is a tab's caption elsewhere ("&Overlaps") without its Alt mark.
    void heading(ReportBlock::Kind kind, Text entry) { add(kind, withoutAccelerator(text(entry))); }
    void list(std::vector<std::string> lines)
    {
        if (lines.empty()) {
            add(ReportBlock::Kind::Paragraph, text(Text::ReportNone));
            return;
        }
        add(ReportBlock::Kind::List).lines = std::move(lines);
    }

    const StringTable& strings_;
    ReportDocument document;
};

void addSettings(Builder& page, const ParGen& record)
{
    ReportTable table;
    table.rowTitles = true;
    for (SettingRow& row : settingRows(page.strings_, record))
        table.rows.push_back({std::move(row.label), std::move(row.value)});
    table.alignRight = {false, false};
    // A device name is the user's own text.
    table.freeText = {false, true};
    page.heading(ReportBlock::Kind::Heading, Text::ReportSettings);
    page.add(ReportBlock::Kind::Table).table = std::move(table);
}

// A row the compiler takes, as its window numbers it, and for a frame the
// number of data bytes it compiled.
struct CompiledRow {
    std::uint32_t row = 0;
    std::optional<std::uint8_t> dimension;
};

std::vector<CompiledRow> compiledRows(const ConfigurationTables& tables, StoredTable table)
{
    std::vector<CompiledRow> rows;
    for (std::size_t k = 0; k < tables.requests.count; ++k) {
        const CompiledRequest request = tables.requests.compiled(k);
        if (request.table() == table) rows.push_back({request.row(), std::nullopt});
    }
    for (std::size_t k = 0; k < tables.frames.count; ++k) {
        const CompiledFrame frame = tables.frames.compiled(k);
        if (frame.table() == table) rows.push_back({frame.row(), frame.length()});
    }
    return rows;
}

// The table's compiled rows with their cells as the window shows them, read
// from the file the compiler read.
void addTable(Builder& page, StoredTable table, const ConfigurationTables& tables, int bacnetType,
              const std::vector<CompiledRow>& rows)
{
    page.add(ReportBlock::Kind::Heading, memoryTableName(table, page.strings_));
    if (rows.empty()) {
        page.add(ReportBlock::Kind::Paragraph, page.text(Text::ReportNoRows));
        return;
    }
    const StoredTableDescriptor& stored = storedTable(table);
    TextTable cells = makeTable(stored.columns);
    (void)readStoredTable(storedSection(storedDocument(tables, stored), stored), stored, cells);
    const ExchangeTable definition = exchangeTable(table, bacnetType);
    const std::vector<std::size_t> exchanged = exchangedColumns(definition.columns);
    const std::vector<std::string> titles = exchangeTitles(definition, page.strings_, bacnetType == 1);
    // What the converter gets: a frame's bytes past its Dimension are not compiled.
    const auto cellOf = [&](const CompiledRow& row, std::size_t column) -> std::string {
        if (row.row < 1 || row.row > cells.rowCount()) return {};
        const std::optional<std::size_t> byte = frameByteOf(stored, column);
        if (byte && row.dimension && *byte > *row.dimension) return {};
        return cells.cell(row.row - 1, column);
    };
    // Columns no listed row fills (destinations, bytes past the frames'
    // length) are left out, so the tables fit a printed page.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < exchanged.size(); ++i) {
        const bool filled = std::any_of(rows.begin(), rows.end(), [&](const CompiledRow& row) {
            return !trimView(cellOf(row, exchanged[i])).empty();
        });
        if (filled) shown.push_back(i);
    }
    ReportTable out;
    out.titles.push_back(page.text(definition.columns[0].title));
    out.alignRight.push_back(true);
    out.freeText.push_back(false);
    for (std::size_t i : shown) {
        const ColumnSpec& column = definition.columns[exchanged[i]];
        out.titles.push_back(titles[i] + (column.milliseconds ? page.text(Text::ReportMilliseconds) : ""));
        out.alignRight.push_back(false);
        out.freeText.push_back(isFreeText(column));
    }
    for (const CompiledRow& row : rows) {
        std::vector<std::string> cells{std::to_string(row.row)};
        for (std::size_t i : shown) cells.push_back(cellOf(row, exchanged[i]));
        out.rows.push_back(std::move(cells));
    }
    page.add(ReportBlock::Kind::Table).table = std::move(out);
}

std::string timeText(const ReportHeading& heading, std::time_t time)
{
    if (heading.timeText) return heading.timeText(time);
    const std::tm local = localTime(time);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// The bank files that were written, so the customer can tell the images in
// the converter by their checksums.
void addBanks(Builder& page, const ConfigurationFiles& files, const ReportHeading& heading)
{
    const WrittenBanks written = readWrittenBanks(files);
    page.heading(ReportBlock::Kind::Heading, Text::ReportBanks);
    if (written.error) page.add(ReportBlock::Kind::Warning, formatIoError(*written.error));
    if (!written.anyPresent()) {
        if (!written.error) page.add(ReportBlock::Kind::Paragraph, page.text(Text::ReportNoBanks));
        return;
    }
    ReportTable table;
    table.titles = {page.text(Text::ReportBankFile), page.text(Text::ReportBankWritten),
                    page.text(Text::ReportBankBytes), page.text(Text::ReportBankCrc)};
    table.alignRight = {false, false, true, false};
    for (const WrittenBank& bank : written.banks) {
        if (!bank.present) {
            table.rows.push_back({bank.name, page.text(Text::ReportBankNotWritten), "", ""});
            continue;
        }
        table.rows.push_back(
            {bank.name, timeText(heading, bank.written), std::to_string(bank.size), crc32Text(bank.crc32)});
    }
    page.add(ReportBlock::Kind::Table).table = std::move(table);
    if (written.matchConfiguration) {
        page.add(ReportBlock::Kind::Paragraph,
                 page.text(*written.matchConfiguration ? Text::ReportBanksMatch : Text::ReportBanksDiffer));
    }
    page.add(ReportBlock::Kind::Paragraph, page.text(Text::ReportCrcNote));
}

void addMemory(Builder& page, const MemoryMap& map)
{
    const StringTable& strings = page.strings_;
    page.heading(ReportBlock::Kind::Heading, Text::ReportMemory);
    ReportBlock& legend = page.add(ReportBlock::Kind::MemoryPicture);
    for (const LegendEntry& entry : kPictureLegend) legend.legend.push_back({entry.use, false, page.text(entry.text)});
    legend.legend.push_back({PositionUse::Free, true, page.text(Text::LegendRead)});
    page.add(ReportBlock::Kind::Paragraph, page.text(Text::FreeBytes) + std::to_string(map.freeBytes));

    std::vector<std::string> lines;
    page.heading(ReportBlock::Kind::Subheading, Text::OverlapsTab);
    for (const MemoryOverlap& overlap : map.overlaps) lines.push_back(overlapLine(map, overlap, strings));
    page.list(std::move(lines));

    lines.clear();
    page.heading(ReportBlock::Kind::Subheading, Text::RoutesTab);
    for (const MemoryRoute& route : map.routes) lines.push_back(routeLine(map, route, strings));
    page.list(std::move(lines));
    if (map.routesLeftOut > 0) {
        page.add(ReportBlock::Kind::Paragraph, countText(strings, map.routesLeftOut, Text::RoutesLeftOut));
    }

    lines.clear();
    page.heading(ReportBlock::Kind::Subheading, Text::UnfedTab);
    for (const MemoryStretch& stretch : map.unfed) lines.push_back(stretchLine(map, stretch, strings));
    page.list(std::move(lines));

    lines.clear();
    page.heading(ReportBlock::Kind::Subheading, Text::BeyondTab);
    for (const MemoryStretch& stretch : map.beyond) lines.push_back(stretchLine(map, stretch, strings));
    page.list(std::move(lines));
}

// The buses' figures, then what deserves a look before going on site.
void addBusLoad(Builder& page, const SystemLoad& load)
{
    page.heading(ReportBlock::Kind::Heading, Text::LoadHeading);
    page.list(systemLoadLines(load, page.strings_));
    for (std::string& warning : systemLoadWarnings(load, page.strings_)) {
        page.add(ReportBlock::Kind::Warning, std::move(warning));
    }
}

// HTML

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A word this long (in characters) gets a soft hyphen every
// kSoftHyphenStep characters: the browser breaks it there, with a hyphen, when
// it does not fit its column or line, and shows it whole where it does.
constexpr std::size_t kLongWord = 24;
constexpr std::size_t kSoftHyphenStep = 8;

bool startsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// Escaped, and long words breakable: for the user's free texts (a Mnemonic,
// the site), never for an identifier, a title or a file's path.
std::string escapedBreakable(std::string_view text)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t blank = text.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
        const std::string_view word = text.substr(start, end - start);
        const auto characters = static_cast<std::size_t>(
            std::count_if(word.begin(), word.end(), [](char c) { return startsCharacter(c); }));
        if (characters < kLongWord) {
            out += escaped(word);
        } else {
            std::size_t counted = 0;
            std::size_t piece = 0;
            for (std::size_t i = 0; i <= word.size(); ++i) {
                if (i < word.size() && !startsCharacter(word[i])) continue;
                if (counted > 0 && counted % kSoftHyphenStep == 0 && i < word.size()) {
                    out += escaped(word.substr(piece, i - piece)) + "&shy;";
                    piece = i;
                }
                ++counted;
            }
            out += escaped(word.substr(piece));
        }
        if (end < text.size()) out += ' ';
        start = end + 1;
    }
    return out;
}

constexpr std::string_view kStyle =
    "body { font-family: sans-serif; font-size: 10pt; margin: 2em; }\n"
    "table { border-collapse: collapse; margin-bottom: 1em; }\n"
    "th, td { border: 1px solid #888; font-size: 8pt; padding: 2px 4px; vertical-align: top; }\n"
    "th { background-color: #e8e8e8; }\n"
    // A file's path longer than the line wraps where it must.
    "p, li { overflow-wrap: anywhere; }\n"
    "h1 { font-size: 18pt; } h2 { font-size: 14pt; margin-top: 1.5em; } h3 { font-size: 11pt; }\n"
    ".legend span { display: inline-block; width: 1em; height: 1em; border: 1px solid #888; margin-right: 0.4em; "
    "vertical-align: middle; }\n"
    // Printed from a browser: a heading stays with what follows it, a row stays whole.
    "h1, h2, h3 { break-after: avoid; page-break-after: avoid; }\n"
    "tr, li, svg { break-inside: avoid; page-break-inside: avoid; }\n"
    "thead { display: table-header-group; }\n";

void tableHtml(std::string& html, const ReportTable& table)
{
    html += "<table>\n";
    if (!table.titles.empty()) {
        html += "<thead><tr>";
        for (const std::string& title : table.titles) html += "<th>" + escaped(title) + "</th>";
        html += "</tr></thead>\n";
    }
    html += "<tbody>\n";
    for (const std::vector<std::string>& row : table.rows) {
        html += "<tr>";
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool right = i < table.alignRight.size() && table.alignRight[i];
            if (i == 0 && table.rowTitles) {
                html += "<th align=\"left\">" + escaped(row[i]) + "</th>";
            } else {
                const bool freeText = i < table.freeText.size() && table.freeText[i];
                html += std::string(right ? "<td align=\"right\">" : "<td>") +
                        (freeText ? escapedBreakable(row[i]) : escaped(row[i])) + "</td>";
            }
        }
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
}

std::string legendSwatch(const ReportLegendEntry& entry)
{
    if (!entry.readCorner)
        return "<span style=\"background-color:" + std::string(positionUseColour(entry.use)) + "\"></span>";
    // The dark corner of a cell, as the picture draws it.
    return "<span style=\"background: linear-gradient(135deg, #ffffff 50%, " + std::string(kReadCornerColour) +
           " 50%)\"></span>";
}

} // namespace

ReportDocument commissioningReportDocument(const ConfigurationFiles& files, const ReportHeading& heading,
                                           const StringTable& strings)
{
    // The compiler's own reading: the rows it takes and the map it makes.
    auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables);
    const ParGenLoad settings = loadParGen(files.parGen);
    const ReportDetailsLoad details = loadReportDetails(reportDetailsFile(files.folder));

    Builder page(strings);
    page.document.title = page.text(Text::ReportTitle) + " - " + heading.configurationName;
    page.document.map = buildMemoryMap(*tables);
    page.add(ReportBlock::Kind::Title, page.document.title);
    // The configuration by its name; where this machine keeps it is of no use to the customer.
    // Site, customer and technician stand even when empty: a printed report is filled in by hand.
    std::vector<std::string>& lines = page.add(ReportBlock::Kind::Lines).lines;
    lines = {
        page.text(Text::ReportConfiguration) + heading.configurationName,
        page.text(Text::ReportSite) + details.details.site, page.text(Text::ReportCustomer) + details.details.customer,
        page.text(Text::ReportTechnician) + details.details.technician, page.text(Text::ReportDate) + heading.date};
    if (!heading.program.empty()) lines.push_back(page.text(Text::ReportProgram) + heading.program);
    lines.push_back(page.text(Text::ReportWritten));
    std::vector<IoError> errors;
    for (const std::optional<IoError>& error : {settings.error, tables->error, details.error}) {
        if (error && std::find(errors.begin(), errors.end(), *error) == errors.end()) errors.push_back(*error);
    }
    for (const IoError& error : errors) {
        page.add(ReportBlock::Kind::Warning, page.text(Text::ReportUnreadable) + formatIoError(error));
    }

    addBanks(page, files, heading);
    addSettings(page, settings.record);
    page.add(ReportBlock::Kind::Paragraph, page.text(Text::ReportEnabledRows));
    // The BACnet access window works with BACnet/IP when the type cannot be read.
    const int bacnetType = readBacnetType(files.parGen).value_or(0);
    for (StoredTable table : kStoredTables) addTable(page, table, *tables, bacnetType, compiledRows(*tables, table));
    addMemory(page, page.document.map);
    addBusLoad(page, systemLoad(*tables));
    return std::move(page.document);
}

std::string reportHtml(const ReportDocument& document)
{
    const std::string title = escaped(document.title);
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                       "</title>\n<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
    for (const ReportBlock& block : document.blocks) {
        switch (block.kind) {
        case ReportBlock::Kind::Title:
            html += "<h1>" + escaped(block.text) + "</h1>\n";
            break;
        case ReportBlock::Kind::Heading:
            html += "<h2>" + escaped(block.text) + "</h2>\n";
            break;
        case ReportBlock::Kind::Subheading:
            html += "<h3>" + escaped(block.text) + "</h3>\n";
            break;
        case ReportBlock::Kind::Paragraph:
            html += "<p>" + escaped(block.text) + "</p>\n";
            break;
        case ReportBlock::Kind::Warning:
            html += "<p><b>" + escaped(block.text) + "</b></p>\n";
            break;
        case ReportBlock::Kind::Lines: {
            html += "<p>";
            for (std::size_t i = 0; i < block.lines.size(); ++i) {
                html += (i ? "<br>\n" : "") + escapedBreakable(block.lines[i]);
            }
            html += "</p>\n";
            break;
        }
        case ReportBlock::Kind::Table:
            tableHtml(html, block.table);
            break;
        case ReportBlock::Kind::List:
            html += "<ul>\n";
            for (const std::string& line : block.lines) html += "<li>" + escaped(line) + "</li>\n";
            html += "</ul>\n";
            break;
        case ReportBlock::Kind::MemoryPicture:
            html += "<p>" + memoryPictureSvg(document.map) + "</p>\n";
            html += "<p class=\"legend\">";
            for (std::size_t i = 0; i < block.legend.size(); ++i) {
                html += (i ? "<br>\n" : "") + legendSwatch(block.legend[i]) + escaped(block.legend[i].text);
            }
            html += "</p>\n";
            break;
        }
    }
    html += "</body>\n</html>\n";
    return html;
}

std::string commissioningReport(const ConfigurationFiles& files, const ReportHeading& heading,
                                const StringTable& strings)
{
    return reportHtml(commissioningReportDocument(files, heading, strings));
}

} // namespace tessera
