#include "handover/commissioning_report.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/paths.h"
#include "common/text.h"
#include "handover/memory_picture.h"
#include "handover/setting_rows.h"
#include "tables/stored_table.h"
#include "image/bank_compiler.h"
#include "image/memory_map.h"
#include "image/memory_map_text.h"
#include "language/string_table.h"
#include "settings/par_gen_fields.h"
#include "settings/par_gen_file.h"

namespace tessera {
namespace {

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

class Page {
public:
    explicit Page(const StringTable& strings) : strings_(strings) {}

    std::string text(Text entry) const { return escaped(strings_.text(entry)); }
    void raw(std::string_view html) { html_ += html; }
    void element(std::string_view tag, std::string_view escapedText)
    {
        html_ += "<" + std::string(tag) + ">" + std::string(escapedText) + "</" + std::string(tag) + ">\n";
    }
    void heading(std::string_view tag, Text entry) { element(tag, text(entry)); }
    void paragraph(std::string_view escapedText) { element("p", escapedText); }
    void list(const std::vector<std::string>& lines)
    {
        if (lines.empty()) {
            paragraph(text(Text::ReportNone));
            return;
        }
        html_ += "<ul>\n";
        for (const std::string& line : lines) html_ += "<li>" + escaped(line) + "</li>\n";
        html_ += "</ul>\n";
    }
    std::string& html() { return html_; }

private:
    const StringTable& strings_;
    std::string html_;
};

constexpr std::string_view kTableStart = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";

void addSettings(Page& page, const StringTable& strings, const ParGen& record)
{
    const std::vector<SettingRow> rows = settingRows(strings, record);
    page.heading("h2", Text::ReportSettings);
    page.raw(kTableStart);
    for (const SettingRow& row : rows) {
        page.raw("<tr><th align=\"left\">" + escaped(row.label) + "</th><td>" + escaped(row.value) + "</td></tr>\n");
    }
    page.raw("</table>\n");
}

// The rows the compiler takes from each table, numbered as the windows number them.
std::vector<std::uint32_t> compiledRows(const ConfigurationTables& tables, StoredTable table)
{
    std::vector<std::uint32_t> rows;
    if (table == StoredTable::BacnetRead || table == StoredTable::BacnetWrite) {
        const bool write = table == StoredTable::BacnetWrite;
        for (std::size_t k = 0; k < tables.requests.count; ++k) {
            const bool isWrite = tables.requests.records[k][request_offset::kService] == kServiceWriteProperty;
            if (isWrite == write) rows.push_back(tables.requests.rows[k]);
        }
    } else {
        const bool transmit = table == StoredTable::CanTransmit;
        for (std::size_t k = 0; k < tables.frames.count; ++k) {
            const bool isTransmit = (tables.frames.records[k][frame_offset::kTransmitFlags] & kTransmitFrame) != 0;
            if (isTransmit == transmit) rows.push_back(tables.frames.rows[k]);
        }
    }
    return rows;
}

Text tableHeading(StoredTable table)
{
    return textAt(Text::TableBacnetRead, static_cast<int>(table));
}

void addTable(Page& page, const StringTable& strings, StoredTable table, const ConfigurationFiles& files,
              const std::vector<std::uint32_t>& rows)
{
    page.heading("h2", tableHeading(table));
    const StoredTableLoad load = loadStoredTable(files, table);
    const ExchangeTable definition = exchangeTable(table, load.bacnetType);
    if (rows.empty()) {
        page.paragraph(page.text(Text::ReportNoRows));
        return;
    }
    // Columns no listed row fills (destinations, bytes past the frames' length) are left out, so the
    // tables fit a printed page.
    const std::vector<std::size_t> exchanged = exchangedColumns(definition.columns);
    const std::vector<std::string> titles = exchangeTitles(definition, strings, load.bacnetType == 1);
    const auto cellOf = [&](std::uint32_t row, std::size_t column) -> std::string {
        return row >= 1 && row <= load.table.rowCount() ? load.table.cell(row - 1, column) : std::string();
    };
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < exchanged.size(); ++i) {
        const bool filled = std::any_of(
            rows.begin(), rows.end(), [&](std::uint32_t row) { return !trimView(cellOf(row, exchanged[i])).empty(); });
        if (filled) shown.push_back(i);
    }
    page.raw(kTableStart);
    page.raw("<tr><th>" + escaped(strings.text(definition.columns[0].title)) + "</th>");
    for (std::size_t i : shown) page.raw("<th>" + escaped(titles[i]) + "</th>");
    page.raw("</tr>\n");
    for (std::uint32_t row : rows) {
        page.raw("<tr><td align=\"right\">" + std::to_string(row) + "</td>");
        for (std::size_t i : shown) page.raw("<td>" + escaped(cellOf(row, exchanged[i])) + "</td>");
        page.raw("</tr>\n");
    }
    page.raw("</table>\n");
}

void addMemory(Page& page, const StringTable& strings, const MemoryMap& map, ReportPicture picture)
{
    page.heading("h2", Text::ReportMemory);
    if (picture == ReportPicture::InlineSvg) {
        page.raw("<p>" + memoryPictureSvg(map) + "</p>\n");
    } else {
        page.raw("<p><img src=\"" + std::string(kMemoryPictureName) + "\" width=\"" +
                 std::to_string(memoryPictureWidth()) + "\" height=\"" + std::to_string(memoryPictureHeight()) +
                 "\"></p>\n");
    }
    const auto swatch = [](std::string_view colour) {
        return "<span style=\"background-color:" + std::string(colour) + "\">&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;";
    };
    std::string legend = "<p>";
    for (const LegendEntry& entry : kPictureLegend) {
        legend += swatch(positionUseColour(entry.use)) + page.text(entry.text) + "<br>\n";
    }
    legend += swatch(kReadCornerColour) + page.text(Text::LegendRead) + "</p>\n";
    page.raw(legend);
    page.paragraph(page.text(Text::FreeBytes) + std::to_string(map.freeBytes));

    std::vector<std::string> lines;
    page.heading("h3", Text::OverlapsTab);
    for (const MemoryOverlap& overlap : map.overlaps) lines.push_back(overlapLine(map, overlap, strings));
    page.list(lines);

    lines.clear();
    page.heading("h3", Text::RoutesTab);
    for (const MemoryRoute& route : map.routes) lines.push_back(routeLine(map, route, strings));
    page.list(lines);
    if (map.routesLeftOut > 0) page.paragraph(std::to_string(map.routesLeftOut) + page.text(Text::RoutesLeftOut));

    lines.clear();
    page.heading("h3", Text::UnfedTab);
    for (const MemoryStretch& stretch : map.unfed) lines.push_back(stretchLine(map, stretch, strings));
    page.list(lines);

    lines.clear();
    page.heading("h3", Text::BeyondTab);
    for (const MemoryStretch& stretch : map.beyond) lines.push_back(stretchLine(map, stretch, strings));
    page.list(lines);
}

constexpr std::string_view kStyle =
    "body { font-family: sans-serif; font-size: 10pt; margin: 2em; }\n"
    "table { border-collapse: collapse; margin-bottom: 1em; }\n"
    "th, td { border-color: #888; font-size: 8pt; padding: 2px 4px; }\n"
    "th { background-color: #e8e8e8; }\n"
    "h1 { font-size: 18pt; } h2 { font-size: 14pt; margin-top: 1.5em; } h3 { font-size: 11pt; }\n"
    "@media print { h2 { page-break-before: auto; } }\n";

} // namespace

std::string commissioningReport(const ConfigurationFiles& files, const ReportHeading& heading,
                                const StringTable& strings, ReportPicture picture)
{
    // The compiler's own reading: the rows it takes and the map it makes.
    auto tables = std::make_unique<ConfigurationTables>();
    readConfigurationTables(files, *tables);
    const MemoryMap map = buildMemoryMap(*tables);
    const ParGenLoad settings = loadParGen(files.parGen);

    Page page(strings);
    const std::string title = page.text(Text::ReportTitle) + " - " + escaped(heading.configurationName);
    page.raw("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title + "</title>\n<style>\n" +
             std::string(kStyle) + "</style>\n</head>\n<body>\n");
    page.element("h1", title);
    page.paragraph(page.text(Text::ReportConfiguration) + escaped(heading.configurationName) + "<br>\n" +
                   page.text(Text::ReportDate) + escaped(heading.date) + "<br>\n" + page.text(Text::ReportWritten) +
                   escaped(utf8FromPath(files.folder)));
    std::vector<IoError> errors;
    for (const std::optional<IoError>& error : {settings.error, tables->error}) {
        if (error && std::find(errors.begin(), errors.end(), *error) == errors.end()) errors.push_back(*error);
    }
    for (const IoError& error : errors) {
        page.paragraph("<b>" + page.text(Text::ReportUnreadable) + escaped(formatIoError(error)) + "</b>");
    }

    addSettings(page, strings, settings.record);
    page.paragraph(page.text(Text::ReportEnabledRows));
    for (StoredTable table : kStoredTables) addTable(page, strings, table, files, compiledRows(*tables, table));
    addMemory(page, strings, map, picture);
    page.raw("</body>\n</html>\n");
    return std::move(page.html());
}

} // namespace tessera
