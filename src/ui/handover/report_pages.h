#pragma once

#include <functional>
#include <vector>

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include "core/handover/report_document.h"

class QFontMetricsF;
class QPainter;
class QPaintDevice;

namespace tessera {

// The commissioning report laid out on printed pages: tables with columns
// as wide as their texts, broken only between words (an address, a CAN
// identifier or a title never; a word of free text too long for any column
// inside itself, with a hyphen), their title row again on every page and no row split;
// a heading always on the page of what follows it; the picture of the memory
// whole, with its position numbers; each page's foot with the report's title
// and the page's number.
class ReportPages {
public:
    // Lays the document out on the printable area (in the device's pixels)
    // of pages of the device's resolution.
    ReportPages(const ReportDocument& document, const QPaintDevice& device, const QRectF& printable);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page (from 0) on which a block of the document begins.
    int pageOf(std::size_t block) const { return blockPages_.at(block); }
    // Paints page (from 0) with painter, which paints on a device of the same
    // resolution, its origin at the page's corner.
    void paintPage(QPainter& painter, int page) const;

private:
    struct Placed {
        QRectF rect;
        std::function<void(QPainter&, const QRectF&)> paint;
    };
    using Page = std::vector<Placed>;

    double mm(double millimetres) const;
    double pt(double points) const;
    void layOut(const ReportDocument& document);
    void newPage();
    // Room for height below the current place, on this page or on a new one.
    void ensure(double height);
    void place(double height, std::function<void(QPainter&, const QRectF&)> paint);
    double firstPartHeight(const ReportBlock& block) const;
    void addText(const QString& text, const QFont& font, double spaceAfter, bool bold = false);
    void addListItem(const QString& text, const QFont& font);
    void addTable(const ReportTable& table);
    void addPicture(const MemoryMap& map, const std::vector<ReportLegendEntry>& legend);

    const QPaintDevice& device_;
    QRectF printable_;
    QString title_;
    std::vector<Page> pages_;
    std::vector<int> blockPages_;
    double y_ = 0;
};

// A table's columns on a line of width (device pixels): the type the table
// takes and each column's width, at least its widest word, together at most
// width unless no type fits, each as wide as its longest text when all fit.
struct ReportColumns {
    QFont font;
    QFont bold;
    std::vector<double> widths;
};
ReportColumns reportColumns(const ReportTable& table, const QPaintDevice& device, double width);

// text with every word wider than width broken inside itself, between
// characters, into lines that fit width, each but the last ending in a hyphen.
QString hyphenatedToWidth(const QString& text, const QFontMetricsF& metrics, double width);

// The printable area of a page at dpi, in the page's pixels.
QRectF reportPrintableArea(int dpi);

// Writes the report as a PDF document, A4 landscape, atomically; false with
// the reason in *error when it could not be written.
bool writeReportPdf(const ReportDocument& document, const QString& file, QString* error);

// One page of the report as a picture at dpi dots per inch, as the PDF prints it.
QImage reportPageImage(const ReportDocument& document, int page, int dpi, int* pageCount = nullptr);

} // namespace tessera
