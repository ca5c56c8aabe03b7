// The printed report's pages: words whole, headings with what follows them.
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <numeric>

#include "core/handover/commissioning_report.h"
#include "core/language/language_file.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "ui/handover/report_pages.h"

using namespace tessera;

namespace {

// A page to lay out on, as a screen shows it.
QImage page96()
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

ReportBlock block(ReportBlock::Kind kind, std::string text = {})
{
    ReportBlock b;
    b.kind = kind;
    b.text = std::move(text);
    return b;
}

} // namespace

class ReportPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Headings were left alone at a page's foot: wherever the text before
    // pushes a heading, it goes on the page of what follows it.
    void aHeadingIsNeverLeftAtTheFootOfAPage()
    {
        const QImage device = page96();
        const QRectF printable = reportPrintableArea(96);
        ReportTable table;
        table.titles = {"N", "Mnemonic"};
        table.rows = {{"1", "Boiler"}, {"2", "Pump"}};
        table.alignRight = {true, false};
        int moved = 0;
        for (int filler = 0; filler < 60; ++filler) {
            ReportDocument document;
            document.title = "Report";
            document.blocks.push_back(block(ReportBlock::Kind::Title, "Report"));
            for (int i = 0; i < filler; ++i) document.blocks.push_back(block(ReportBlock::Kind::Paragraph, "Text."));
            const std::size_t heading = document.blocks.size();
            document.blocks.push_back(block(ReportBlock::Kind::Heading, "CAN receive"));
            document.blocks.push_back(block(ReportBlock::Kind::Table));
            document.blocks.back().table = table;
            document.blocks.push_back(block(ReportBlock::Kind::Subheading, "Routes"));
            document.blocks.push_back(block(ReportBlock::Kind::Paragraph, "None."));
            const ReportPages pages(document, device, printable);
            for (std::size_t i : {heading, heading + 2}) {
                QCOMPARE(pages.pageOf(i), pages.pageOf(i + 1));
            }
            if (pages.pageOf(heading) > pages.pageOf(heading - 1)) ++moved;
        }
        // Some of the fillers did push the heading down.
        QVERIFY(moved > 0);
    }

    // "Instanc e", "192.16 8.10.5 0": a column is never narrower than its
    // widest word, in any shipped language, and the tables fit the page.
    void tableColumnsHoldTheirWidestWordInEveryLanguage()
    {
        const QImage device = page96();
        const double width = reportPrintableArea(96).width();
        const ConfigurationFiles plant = ConfigurationFiles::in(PLANT_FOLDER);
        for (const char* language : {"English", "Deutsch", "Español", "Français", "Italiano"}) {
            const StringTable strings = loadLanguage(TESSERA_LANGUAGE_DIR, language).strings;
            const ReportDocument document = commissioningReportDocument(plant, {"PLANT", "today"}, strings);
            int tables = 0;
            for (const ReportBlock& table : document.blocks) {
                if (table.kind != ReportBlock::Kind::Table) continue;
                ++tables;
                const ReportColumns columns = reportColumns(table.table, device, width);
                double sum = 0;
                for (double w : columns.widths) sum += w;
                QVERIFY2(sum <= width + 0.5, language);
                const auto words = [&](std::size_t column, const std::string& text, const QFont& font) {
                    for (const QString& word : QString::fromStdString(text).split(' ', Qt::SkipEmptyParts)) {
                        const double need = QFontMetricsF(font, &device).horizontalAdvance(word);
                        QVERIFY2(columns.widths[column] > need, qPrintable(word + " in " + language));
                    }
                };
                for (std::size_t c = 0; c < table.table.titles.size(); ++c) {
                    words(c, table.table.titles[c], columns.bold);
                }
                for (const auto& row : table.table.rows) {
                    for (std::size_t c = 0; c < row.size(); ++c) words(c, row[c], columns.font);
                }
            }
            // The German note on enabled rows said "Enable" over a "Freigabe" column.
            QCOMPARE(tables, 5);
            QVERIFY2(strings.text(Text::ReportEnabledRows).find(strings.text(Text::ReadEnableTitle)) !=
                         std::string::npos,
                     language);
        }
    }

    // A 140-letter Mnemonic took the page and broke "Enab le" and the
    // addresses: now only that word gives way, inside itself, with a hyphen.
    void aLongWordOfFreeTextBreaksInsideItselfAndNothingElseDoes()
    {
        const QImage device = page96();
        const double width = reportPrintableArea(96).width();
        ReportTable table;
        table.titles = {"N",        "Enable",         "IP Address", "Object Type", "Instance",
                        "Property", "Poll Time (ms)", "Position",   "Mnemonic"};
        // Wider than two of the page's lines in DejaVu Sans and in the narrower
        // type that stands in where it is missing (Tahoma in the Windows
        // tests), so it breaks more than once.
        const std::string word = "Boiler" + std::string(394, 'x');
        table.rows = {{"1", "Y", "192.168.2.21", "Analog Value", "4194303", "Present Value (85)", "1000", "0", word},
                      {"2", "Y", "192.168.2.22", "Multi-State Input", "2", "Status Flags (111)", "1000", "4", "Pump"}};
        table.alignRight = {true};
        table.freeText = {false, false, false, false, false, false, false, false, true};
        const ReportColumns columns = reportColumns(table, device, width);
        QVERIFY(std::accumulate(columns.widths.begin(), columns.widths.end(), 0.0) <= width + 0.5);
        for (std::size_t c = 0; c + 1 < table.titles.size(); ++c) {
            for (const auto& row : table.rows) {
                for (const QString& part : QString::fromStdString(row[c]).split(' ')) {
                    QVERIFY2(columns.widths[c] > QFontMetricsF(columns.font, &device).horizontalAdvance(part),
                             qPrintable(part));
                }
            }
            for (const QString& part : QString::fromStdString(table.titles[c]).split(' ')) {
                QVERIFY2(columns.widths[c] > QFontMetricsF(columns.bold, &device).horizontalAdvance(part),
                         qPrintable(part));
            }
        }
        // The word itself: lines that fit, each but the last ending in the hyphen, nothing lost.
        const QFontMetricsF metrics(columns.font, &device);
        const double room = columns.widths.back() - 8;
        const QStringList lines =
            hyphenatedToWidth(QString::fromStdString(word), metrics, room).split(QChar(QChar::LineSeparator));
        QVERIFY(lines.size() > 2);
        QString joined;
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY(metrics.horizontalAdvance(lines[i]) <= room);
            QCOMPARE(lines[i].endsWith('-'), i + 1 < lines.size());
            joined += i + 1 < lines.size() ? lines[i].chopped(1) : lines[i];
        }
        QCOMPARE(joined, QString::fromStdString(word));
        // Words that fit stay whole.
        QCOMPARE(hyphenatedToWidth("Boiler 1 set point", metrics, room), QStringLiteral("Boiler 1 set point"));
    }

    // The BACnet write table printed some rules double: each cell drew its
    // own border and the next cell's fill covered part of it. Across a row
    // every rule is one line of the grid's colour, as thin as any other.
    void everyRuleOfATableIsDrawnOnce()
    {
        // At the PDF's resolution, where a rule is two pixels wide.
        constexpr int dpi = 300;
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(11811);
        device.setDotsPerMeterY(11811);
        const QRectF printable = reportPrintableArea(dpi);
        ReportDocument document;
        document.title = "Report";
        ReportBlock table = block(ReportBlock::Kind::Table);
        table.table.titles = {"N", "Enable", "IP Address", "Object Type", "Data Type", "Instance", "Mnemonic"};
        table.table.rows = {{"1", "Y", "192.168.2.21", "Analog Value", "Real", "20", "Boiler 1 set point"}};
        table.table.alignRight = {true};
        document.blocks.push_back(table);
        const QImage page = reportPageImage(document, 0, dpi);
        const ReportColumns columns = reportColumns(table.table, device, printable.width());
        const int left = static_cast<int>(printable.left());
        const int right = left + static_cast<int>(std::accumulate(columns.widths.begin(), columns.widths.end(), 0.0));
        // Lines through the title row and the data row.
        for (const int below : {15, 90}) {
            const int y = static_cast<int>(printable.top()) + below;
            QVector<int> rules;
            int run = 0;
            for (int x = left - 4; x < right + 4; ++x) {
                // A rule, not a grey pixel at the edge of a letter.
                const auto isGrid = [&](int row) { return page.pixelColor(x, row) == QColor(136, 136, 136); };
                const bool grid = isGrid(y - 1) && isGrid(y) && isGrid(y + 1);
                if (grid) ++run;
                if (!grid && run > 0) {
                    rules.push_back(run);
                    run = 0;
                }
            }
            QCOMPARE(rules.size(), static_cast<qsizetype>(table.table.titles.size() + 1));
            for (int width : rules) QCOMPARE(width, rules.front());
        }
    }
};

QTEST_MAIN(ReportPagesTest)
#include "report_pages_test.moc"
