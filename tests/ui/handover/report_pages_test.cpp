// The printed report's pages: words whole, headings with what follows them.
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include "core/handover/commissioning_report.h"
#include "core/language/language_file.h"
#include "core/language/string_table.h"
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
            QCOMPARE(tables, 5);
        }
    }
};

QTEST_MAIN(ReportPagesTest)
#include "report_pages_test.moc"
