#include "ui/handover/report_pages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>

#include "core/base/atomic_file.h"
#include "core/handover/memory_picture.h"
#include "core/platform/paths.h"
#include "ui/widgets/ui_text.h"

namespace tessera {
namespace {

const QColor kText{20, 20, 20};
const QColor kGrid{136, 136, 136};
const QColor kTitleFill{232, 232, 232};
const QColor kFootText{110, 110, 110};

// Type sizes in points; a table too wide for the page takes smaller type,
// down to the smallest that still prints readably.
constexpr double kBodyPoints = 9.5;
constexpr double kTitlePoints = 17;
constexpr double kHeadingPoints = 12.5;
constexpr double kSubheadingPoints = 10.5;
constexpr double kTablePoints = 8;
constexpr double kSmallestTablePoints = 6;
constexpr double kFootPoints = 7;

QFont reportFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor hexColour(std::string_view hex)
{
    return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

constexpr int kWrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// A free-text column (a Mnemonic) asks for its widest word only up to this
// share of the line: a longer word breaks inside itself rather than take the
// page from the identifiers beside it.
constexpr double kLongWordShare = 0.12;

} // namespace

QString hyphenatedToWidth(const QString& text, const QFontMetricsF& metrics, double width)
{
    const QString mark = QStringLiteral("-");
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) <= width) continue;
        // Broken between characters as the reader sees them (never inside
        // an accented letter), each line but the last ending in the mark.
        QString out;
        QString line;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype start = 0;
        for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
            const QString character = word.mid(start, end - start);
            start = end;
            const bool last = end == word.size();
            if (!line.isEmpty() && metrics.horizontalAdvance(line + character + (last ? QString() : mark)) > width) {
                out += line + mark + QChar(QChar::LineSeparator);
                line.clear();
            }
            line += character;
        }
        word = out + line;
    }
    return words.join(QLatin1Char(' '));
}

namespace {

// How a table stands on the page: its type, its columns' widths, the height
// of its title row and of each row.
struct TableLayout {
    QFont font;
    QFont bold;
    std::vector<double> widths;
    double header = 0;
    std::vector<double> rows;
    // A word wider than its column: only at the smallest type, never expected.
    bool breakAnywhere = false;
};

} // namespace

ReportPages::ReportPages(const ReportDocument& document, const QPaintDevice& device, const QRectF& printable)
    : device_(device), printable_(printable), title_(uiText(document.title))
{
    layOut(document);
}

double ReportPages::mm(double millimetres) const
{
    return millimetres * device_.logicalDpiX() / 25.4;
}

double ReportPages::pt(double points) const
{
    return points * device_.logicalDpiY() / 72.0;
}

void ReportPages::newPage()
{
    pages_.emplace_back();
    y_ = 0;
}

void ReportPages::ensure(double height)
{
    if (y_ > 0 && y_ + height > printable_.height()) newPage();
}

void ReportPages::place(double height, std::function<void(QPainter&, const QRectF&)> paint)
{
    pages_.back().push_back(
        {QRectF(printable_.left(), printable_.top() + y_, printable_.width(), height), std::move(paint)});
    y_ += height;
}

namespace {

// A text of a paragraph as drawn: a word wider than the whole line breaks inside itself.
QString fittedText(const QString& text, const QFont& font, const QPaintDevice& device, double width)
{
    return hyphenatedToWidth(text, QFontMetricsF(font, &device), width - device.logicalDpiX() / 96.0);
}

double textHeight(const QString& text, const QFont& font, const QPaintDevice& device, double width)
{
    return QFontMetricsF(font, &device)
        .boundingRect(QRectF(0, 0, width, 1e7), kWrap, fittedText(text, font, device, width))
        .height();
}

// The widest word of a text and the whole text's width on one line.
std::pair<double, double> textWidths(const QString& text, const QFontMetricsF& metrics)
{
    double word = 0;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        word = std::max(word, metrics.horizontalAdvance(part));
    }
    return {word, metrics.horizontalAdvance(text)};
}

bool isFreeText(const ReportTable& table, std::size_t column)
{
    return column < table.freeText.size() && table.freeText[column];
}

// A cell's text as it is drawn: in a free-text column a word wider than the
// column broken inside itself, with a hyphen.
QString cellText(const ReportTable& table, const TableLayout& layout, const QPaintDevice& device,
                 const std::vector<std::string>& row, std::size_t column, double padX)
{
    const QString text = uiText(row[column]);
    if (!isFreeText(table, column) || layout.breakAnywhere) return text;
    const double slack = device.logicalDpiX() / 96.0;
    return hyphenatedToWidth(text, QFontMetricsF(layout.font, &device), layout.widths[column] - 2 * padX - slack);
}

TableLayout measureTable(const ReportTable& table, const QPaintDevice& device, double width, double padX, double padY)
{
    const std::size_t columns =
        std::max(table.titles.size(), table.rows.empty() ? std::size_t(0) : table.rows.front().size());
    TableLayout layout;
    for (double points = kTablePoints; points >= kSmallestTablePoints; points -= 0.5) {
        layout.font = reportFont(points);
        layout.bold = reportFont(points, true);
        const QFontMetricsF plain(layout.font, &device);
        const QFontMetricsF bold(layout.bold, &device);
        // least: each column's widest word; cells: its cells on one line;
        // most: its title on one line too.
        std::vector<double> least(columns, 0), cells(columns, 0), most(columns, 0);
        // A pixel to spare: a text exactly as wide as its room may wrap on rounding.
        const double slack = device.logicalDpiX() / 96.0;
        const double longWord = width * kLongWordShare;
        const auto measure = [&](std::size_t column, const std::string& text, const QFontMetricsF& metrics,
                                 bool title) {
            auto [word, whole] = textWidths(uiText(text), metrics);
            if (!title && isFreeText(table, column)) word = std::min(word, longWord);
            least[column] = std::max(least[column], word + 2 * padX + slack);
            if (!title) cells[column] = std::max(cells[column], whole + 2 * padX + slack);
            most[column] = std::max(most[column], whole + 2 * padX + slack);
        };
        for (std::size_t c = 0; c < table.titles.size(); ++c) measure(c, table.titles[c], bold, true);
        for (const std::vector<std::string>& row : table.rows) {
            for (std::size_t c = 0; c < row.size() && c < columns; ++c) {
                measure(c, row[c], c == 0 && table.rowTitles ? bold : plain, false);
            }
        }
        for (std::size_t c = 0; c < columns; ++c) cells[c] = std::max(cells[c], least[c]);
        const double leastSum = std::accumulate(least.begin(), least.end(), 0.0);
        if (leastSum <= width) {
            // Every column gets its widest word. What is left goes to the
            // columns that then take their cells on one line, fewest pixels
            // first, then so to their titles; the rest to the longest cells
            // by how much they lack.
            layout.widths = least;
            double left = width - leastSum;
            const auto widen = [&](const std::vector<double>& target) {
                std::vector<std::size_t> order(columns);
                std::iota(order.begin(), order.end(), std::size_t(0));
                std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                    return target[a] - layout.widths[a] < target[b] - layout.widths[b];
                });
                for (std::size_t c : order) {
                    const double need = target[c] - layout.widths[c];
                    if (need <= 0 || need > left) continue;
                    layout.widths[c] = target[c];
                    left -= need;
                }
            };
            widen(cells);
            widen(most);
            double lacking = 0;
            for (std::size_t c = 0; c < columns; ++c) lacking += std::max(0.0, cells[c] - layout.widths[c]);
            for (std::size_t c = 0; c < columns && lacking > 0; ++c) {
                layout.widths[c] += std::max(0.0, cells[c] - layout.widths[c]) * left / lacking;
            }
        } else if (points - 0.5 < kSmallestTablePoints) {
            layout.widths = least;
            for (double& w : layout.widths) w *= width / leastSum;
            layout.breakAnywhere = true;
        } else {
            continue;
        }
        break;
    }
    const int flags = layout.breakAnywhere ? (Qt::TextWrapAnywhere | Qt::AlignLeft | Qt::AlignTop) : kWrap;
    const auto cellHeight = [&](const QString& text, const QFont& font, std::size_t column) {
        return QFontMetricsF(font, &device)
                   .boundingRect(QRectF(0, 0, layout.widths[column] - 2 * padX, 1e7), flags, text)
                   .height() +
               2 * padY;
    };
    for (std::size_t c = 0; c < table.titles.size(); ++c) {
        layout.header = std::max(layout.header, cellHeight(uiText(table.titles[c]), layout.bold, c));
    }
    for (const std::vector<std::string>& row : table.rows) {
        double height = QFontMetricsF(layout.font, &device).height() + 2 * padY;
        for (std::size_t c = 0; c < row.size() && c < columns; ++c) {
            const QFont& font = c == 0 && table.rowTitles ? layout.bold : layout.font;
            height = std::max(height, cellHeight(cellText(table, layout, device, row, c, padX), font, c));
        }
        layout.rows.push_back(height);
    }
    return layout;
}

// The picture's grid: cells of pitch, numbers in the band above and the
// margin on the left; its legend beside it where the page has the room, else
// below it.
struct PictureLayout {
    QFont numbers;
    QFont legendFont;
    double pitch = 0;
    double margin = 0;
    double top = 0;
    bool legendBeside = false;
    double legendLeft = 0;
    double legendWidth = 0;
    double swatch = 0;
    std::vector<double> entryHeights;
    double gridWidth() const { return margin + kMemoryPictureColumns * pitch; }
    double gridHeight() const { return top + memoryPictureLines() * pitch; }
    double legendHeight() const { return std::accumulate(entryHeights.begin(), entryHeights.end(), 0.0); }
    double height() const
    {
        return legendBeside ? std::max(gridHeight(), top + legendHeight()) : gridHeight() + legendHeight();
    }
};

PictureLayout pictureLayout(const std::vector<ReportLegendEntry>& legend, const QPaintDevice& device, double width)
{
    PictureLayout layout;
    const double mm = device.logicalDpiX() / 25.4;
    layout.numbers = reportFont(6.5);
    layout.legendFont = reportFont(kBodyPoints - 1);
    const QFontMetricsF numbers(layout.numbers, &device);
    const QFontMetricsF text(layout.legendFont, &device);
    layout.margin = numbers.horizontalAdvance(QStringLiteral("1380")) + 1.5 * mm;
    layout.top = numbers.height() + 0.8 * mm;
    layout.swatch = text.height() * 0.8;
    const double swatchRoom = layout.swatch * 1.8;
    double widest = 0;
    for (const ReportLegendEntry& entry : legend) widest = std::max(widest, text.horizontalAdvance(uiText(entry.text)));
    const double gap = 6 * mm;
    const double besideWidth = std::min(widest + swatchRoom, 80 * mm);
    const double besidePitch = (width - layout.margin - gap - besideWidth) / kMemoryPictureColumns;
    // Beside, while the cells stay big enough to read the corners.
    layout.legendBeside = besidePitch >= 2.8 * mm;
    layout.pitch =
        std::min(3.6 * mm, layout.legendBeside ? besidePitch : (width - layout.margin) / kMemoryPictureColumns);
    layout.legendLeft = layout.legendBeside ? layout.gridWidth() + gap : 0;
    layout.legendWidth = layout.legendBeside ? width - layout.legendLeft : width;
    for (const ReportLegendEntry& entry : legend) {
        const double height =
            textHeight(uiText(entry.text), layout.legendFont, device, layout.legendWidth - swatchRoom);
        layout.entryHeights.push_back(std::max(height, layout.swatch) + 1.2 * mm);
    }
    return layout;
}

} // namespace

double ReportPages::firstPartHeight(const ReportBlock& block) const
{
    const double width = printable_.width();
    switch (block.kind) {
    case ReportBlock::Kind::Paragraph:
    case ReportBlock::Kind::Warning:
        return textHeight(uiText(block.text), reportFont(kBodyPoints), device_, width);
    case ReportBlock::Kind::Lines:
    case ReportBlock::Kind::List:
        return block.lines.empty()
                   ? 0
                   : textHeight(uiText(block.lines.front()), reportFont(kBodyPoints), device_, width - mm(4));
    case ReportBlock::Kind::Table: {
        const TableLayout layout = measureTable(block.table, device_, width, pt(3), pt(1.5));
        return layout.header + (layout.rows.empty() ? 0 : layout.rows.front());
    }
    case ReportBlock::Kind::MemoryPicture:
        return pictureLayout(block.legend, device_, width).height();
    case ReportBlock::Kind::Title:
    case ReportBlock::Kind::Heading:
    case ReportBlock::Kind::Subheading:
        break;
    }
    return 0;
}

void ReportPages::addText(const QString& text, const QFont& font, double spaceAfter, bool bold)
{
    QFont shown = font;
    if (bold) shown.setBold(true);
    const double height = textHeight(text, shown, device_, printable_.width());
    ensure(height);
    place(height,
          [text = fittedText(text, shown, device_, printable_.width()), shown](QPainter& painter, const QRectF& rect) {
              painter.setFont(shown);
              painter.setPen(kText);
              painter.drawText(rect, kWrap, text);
          });
    y_ += spaceAfter;
}

void ReportPages::addListItem(const QString& text, const QFont& font)
{
    // The bullet hangs left of the item's lines.
    const double indent = mm(4);
    const double height = textHeight(text, font, device_, printable_.width() - indent);
    ensure(height);
    place(height, [text = fittedText(text, font, device_, printable_.width() - indent), font,
                   indent](QPainter& painter, const QRectF& rect) {
        painter.setFont(font);
        painter.setPen(kText);
        painter.drawText(QRectF(rect.left() + indent / 4, rect.top(), indent, rect.height()),
                         Qt::AlignLeft | Qt::AlignTop, QStringLiteral("\u2022"));
        painter.drawText(rect.adjusted(indent, 0, 0, 0), kWrap, text);
    });
    y_ += pt(1);
}

void ReportPages::addTable(const ReportTable& table)
{
    const double padX = pt(3);
    const double padY = pt(1.5);
    // Shared by the painters of all its rows.
    const auto shared = std::make_shared<const ReportTable>(table);
    const auto layout =
        std::make_shared<const TableLayout>(measureTable(table, device_, printable_.width(), padX, padY));
    // The texts as drawn: titles whole, long words of free text broken.
    auto texts = std::make_shared<std::vector<QStringList>>();
    texts->emplace_back();
    for (const std::string& title : table.titles) texts->back().push_back(uiText(title));
    for (const std::vector<std::string>& row : table.rows) {
        texts->emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c)
            texts->back().push_back(cellText(table, *layout, device_, row, c, padX));
    }
    const int flags = layout->breakAnywhere ? (Qt::TextWrapAnywhere | Qt::AlignTop) : (Qt::TextWordWrap | Qt::AlignTop);
    const double line = std::max(1.0, std::round(pt(0.5)));
    const auto paintRow = [shared, layout, texts, padX, padY, flags, line](QPainter& painter, const QRectF& rect,
                                                                           std::size_t row) {
        const bool title = row == 0;
        const QStringList& cells = (*texts)[row];
        // Fills and texts first, then every rule once: a cell's fill painted
        // over half of its neighbour's border, and two borders drawn on one
        // edge did not always meet, so some rules printed double.
        // Rules on whole pixels, so each prints as wide as the others.
        std::vector<double> edges{std::round(rect.left())};
        double x = rect.left();
        for (double width : layout->widths) edges.push_back(std::round(x += width));
        for (std::size_t c = 0; c < layout->widths.size(); ++c) {
            const QRectF cell(edges[c], rect.top(), layout->widths[c], rect.height());
            const bool rowTitle = title || (c == 0 && shared->rowTitles);
            if (rowTitle) painter.fillRect(cell, kTitleFill);
            if (c < static_cast<std::size_t>(cells.size())) {
                painter.setFont(rowTitle ? layout->bold : layout->font);
                painter.setPen(kText);
                const bool right = !title && c < shared->alignRight.size() && shared->alignRight[c];
                painter.drawText(cell.adjusted(padX, padY, -padX, -padY),
                                 flags | (title   ? Qt::AlignHCenter
                                          : right ? Qt::AlignRight
                                                  : Qt::AlignLeft),
                                 cells[static_cast<qsizetype>(c)]);
            }
        }
        painter.setPen(QPen(kGrid, line, Qt::SolidLine, Qt::SquareCap));
        const double top = std::round(rect.top());
        const double bottom = std::round(rect.bottom());
        for (const double y : {top, bottom}) painter.drawLine(QPointF(edges.front(), y), QPointF(edges.back(), y));
        for (const double edge : edges) painter.drawLine(QPointF(edge, top), QPointF(edge, bottom));
    };
    const auto placeTitles = [&] {
        if (shared->titles.empty()) return;
        place(layout->header, [paintRow](QPainter& painter, const QRectF& rect) { paintRow(painter, rect, 0); });
    };
    ensure(layout->header + (layout->rows.empty() ? 0 : layout->rows.front()));
    placeTitles();
    for (std::size_t r = 0; r < shared->rows.size(); ++r) {
        // A row never splits: it goes whole to the next page, under the titles again.
        if (y_ + layout->rows[r] > printable_.height()) {
            newPage();
            placeTitles();
        }
        place(layout->rows[r],
              [paintRow, r](QPainter& painter, const QRectF& rect) { paintRow(painter, rect, r + 1); });
    }
    y_ += pt(8);
}

void ReportPages::addPicture(const MemoryMap& map, const std::vector<ReportLegendEntry>& legend)
{
    const PictureLayout layout = pictureLayout(legend, device_, printable_.width());
    const auto looks = std::make_shared<const std::vector<PositionLook>>(positionLooks(map));
    const double line = std::max(1.0, pt(0.4));
    // Picture and legend go on one page.
    ensure(layout.height());
    place(layout.height() + pt(6), [layout, looks, legend, line](QPainter& painter, const QRectF& rect) {
        const auto corner = [&painter](const QRectF& cell) {
            const double size = cell.width() / 2;
            const QPointF end = cell.bottomRight();
            const QPointF triangle[] = {end, end - QPointF(size, 0), end - QPointF(0, size)};
            painter.setPen(Qt::NoPen);
            painter.setBrush(hexColour(kReadCornerColour));
            painter.drawPolygon(triangle, 3);
            painter.setBrush(Qt::NoBrush);
        };
        painter.setFont(layout.numbers);
        painter.setPen(kText);
        for (int column = 0; column < kMemoryPictureColumns; column += kMemoryPictureLabelStep) {
            painter.drawText(QRectF(rect.left() + layout.margin + column * layout.pitch, rect.top(),
                                    kMemoryPictureLabelStep * layout.pitch, layout.top),
                             Qt::AlignLeft | Qt::AlignBottom, QString::number(column));
        }
        for (int row = 0; row < memoryPictureLines(); ++row) {
            painter.drawText(QRectF(rect.left(), rect.top() + layout.top + row * layout.pitch,
                                    layout.margin - layout.pitch / 2, layout.pitch),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(row * kMemoryPictureColumns));
        }
        for (std::size_t position = 0; position < looks->size(); ++position) {
            const int p = static_cast<int>(position);
            const QRectF cell(rect.left() + layout.margin + (p % kMemoryPictureColumns) * layout.pitch,
                              rect.top() + layout.top + (p / kMemoryPictureColumns) * layout.pitch, layout.pitch,
                              layout.pitch);
            painter.fillRect(cell, hexColour(positionUseColour((*looks)[position].use)));
            painter.setPen(QPen(hexColour(kCellBorderColour), line));
            painter.drawRect(cell);
            if ((*looks)[position].read) corner(cell);
        }
        // Every swatch has its border, so white Free shows on white paper.
        double y = rect.top() + (layout.legendBeside ? layout.top : layout.gridHeight() + layout.pitch);
        for (std::size_t i = 0; i < legend.size(); ++i) {
            const ReportLegendEntry& entry = legend[i];
            const QRectF box(rect.left() + layout.legendLeft, y + line, layout.swatch, layout.swatch);
            painter.fillRect(box, entry.readCorner ? QColor(Qt::white) : hexColour(positionUseColour(entry.use)));
            if (entry.readCorner) corner(box);
            painter.setPen(QPen(kGrid, line));
            painter.drawRect(box);
            painter.setFont(layout.legendFont);
            painter.setPen(kText);
            painter.drawText(QRectF(box.right() + layout.swatch * 0.8, y, layout.legendWidth - layout.swatch * 1.8,
                                    layout.entryHeights[i]),
                             kWrap, uiText(entry.text));
            y += layout.entryHeights[i];
        }
    });
}

void ReportPages::layOut(const ReportDocument& document)
{
    newPage();
    const QFont body = reportFont(kBodyPoints);
    const auto& blocks = document.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ReportBlock& block = blocks[i];
        // Where the block begins: the page it goes on, if it starts a new one, the next.
        const int pagesBefore = pageCount();
        const std::size_t itemsBefore = pages_.back().size();
        const auto heading = [&](double points, double before, double after) {
            const QFont font = reportFont(points, true);
            const QString text = uiText(block.text);
            if (y_ > 0) y_ += before;
            const double height = textHeight(text, font, device_, printable_.width());
            // A heading stays with the start of what follows it.
            const double next = i + 1 < blocks.size() ? firstPartHeight(blocks[i + 1]) : 0;
            ensure(height + after + next);
            addText(text, font, after);
        };
        switch (block.kind) {
        case ReportBlock::Kind::Title:
            heading(kTitlePoints, 0, pt(8));
            break;
        case ReportBlock::Kind::Heading:
            heading(kHeadingPoints, pt(10), pt(4));
            break;
        case ReportBlock::Kind::Subheading:
            heading(kSubheadingPoints, pt(6), pt(3));
            break;
        case ReportBlock::Kind::Paragraph:
            addText(uiText(block.text), body, pt(5));
            break;
        case ReportBlock::Kind::Warning:
            addText(uiText(block.text), body, pt(5), true);
            break;
        case ReportBlock::Kind::Lines:
            for (const std::string& line : block.lines) addText(uiText(line), body, pt(1));
            y_ += pt(4);
            break;
        case ReportBlock::Kind::List:
            for (const std::string& line : block.lines) addListItem(uiText(line), body);
            y_ += pt(4);
            break;
        case ReportBlock::Kind::Table:
            addTable(block.table);
            break;
        case ReportBlock::Kind::MemoryPicture:
            addPicture(document.map, block.legend);
            break;
        }
        const bool startedOnNewPage = pageCount() > pagesBefore && itemsBefore > 0 &&
                                      pages_[static_cast<std::size_t>(pagesBefore - 1)].size() == itemsBefore;
        blockPages_.push_back(startedOnNewPage ? pagesBefore : pagesBefore - 1);
    }
}

void ReportPages::paintPage(QPainter& painter, int page) const
{
    if (page < 0 || page >= pageCount()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Placed& placed : pages_[static_cast<std::size_t>(page)]) placed.paint(painter, placed.rect);
    // The foot: the report's title and the page's number.
    const QFont foot = reportFont(kFootPoints);
    const double height = QFontMetricsF(foot, &device_).height();
    const QRectF footRect(printable_.left(), printable_.bottom() + height * 0.6, printable_.width(), height);
    painter.setFont(foot);
    painter.setPen(kFootText);
    painter.drawText(footRect, Qt::AlignLeft | Qt::AlignVCenter, title_);
    painter.drawText(footRect, Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1 / %2").arg(page + 1).arg(pageCount()));
    painter.restore();
}

ReportColumns reportColumns(const ReportTable& table, const QPaintDevice& device, double width)
{
    const double points = device.logicalDpiY() / 72.0;
    TableLayout layout = measureTable(table, device, width, 3 * points, 1.5 * points);
    return {layout.font, layout.bold, std::move(layout.widths)};
}

namespace {

constexpr int kPdfResolution = 300;

QPageLayout reportPageLayout()
{
    // Landscape keeps the request tables' columns readable; the foot has room below the margin.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 12, 15, 16),
                       QPageLayout::Millimeter);
}

} // namespace

bool writeReportPdf(const ReportDocument& document, const QString& file, QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(uiText(document.title));
        writer.setCreator(QStringLiteral("Tessera"));
        // The painter's origin is the printable area's corner.
        const QRectF printable(QPointF(0, 0), writer.pageLayout().paintRectPixels(kPdfResolution).size());
        const ReportPages pages(document, writer, printable);
        QPainter painter(&writer);
        for (int page = 0; page < pages.pageCount(); ++page) {
            if (page > 0) writer.newPage();
            pages.paintPage(painter, page);
        }
    }
    const QByteArray bytes = buffer.data();
    if (IoResult written =
            writeFileAtomically(pathFromUtf8(file.toStdString()),
                                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        !written) {
        if (error) *error = uiText(formatIoError(written.error()));
        return false;
    }
    return true;
}

QRectF reportPrintableArea(int dpi)
{
    return reportPageLayout().paintRectPixels(dpi);
}

QImage reportPageImage(const ReportDocument& document, int page, int dpi, int* pageCount)
{
    const QPageLayout layout = reportPageLayout();
    QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    const ReportPages pages(document, image, layout.paintRectPixels(dpi));
    if (pageCount) *pageCount = pages.pageCount();
    QPainter painter(&image);
    pages.paintPage(painter, page);
    return image;
}

} // namespace tessera
