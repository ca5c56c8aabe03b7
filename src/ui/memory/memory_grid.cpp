#include "ui/memory/memory_grid.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/handover/memory_picture.h"
#include "core/tables/exchange_memory.h"

namespace tessera {
namespace {

constexpr int kPreferredCellWidth = 13;
constexpr int kPreferredCellHeight = 14;
constexpr int kSmallestCell = 7;
// The column numbers above the grid stand at every tenth column.
constexpr int kColumnLabelStep = 10;

// The grid, the report's picture and its legend draw with the same colours.
QColor hexColour(std::string_view hex)
{
    return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

} // namespace

MemoryGrid::MemoryGrid(QWidget* parent) : QWidget(parent), looks_(kExchangeMemorySize)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MemoryGrid::setLooks(std::vector<PositionLook> looks)
{
    looks.resize(kExchangeMemorySize);
    looks_ = std::move(looks);
    update();
}

void MemoryGrid::setCurrentPosition(int position)
{
    position = std::clamp(position, 0, static_cast<int>(kExchangeMemorySize) - 1);
    if (position == current_) return;
    update(cellRect(current_).adjusted(-2, -2, 2, 2));
    current_ = position;
    update(cellRect(current_).adjusted(-2, -2, 2, 2));
    if (hovered_ < 0) emit positionShown(current_);
}

int MemoryGrid::gutterWidth() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("1380")) + 8;
}

int MemoryGrid::headerHeight() const
{
    return fontMetrics().height() + 2;
}

QSize MemoryGrid::cellSize() const
{
    const int width = (this->width() - gutterWidth() - 1) / kColumns;
    const int height = (this->height() - headerHeight() - 1) / kLines;
    return {std::max(kSmallestCell, width), std::max(kSmallestCell, height)};
}

QRect MemoryGrid::cellRect(int position) const
{
    const QSize cell = cellSize();
    return {gutterWidth() + (position % kColumns) * cell.width(),
            headerHeight() + (position / kColumns) * cell.height(), cell.width(), cell.height()};
}

int MemoryGrid::positionAt(const QPoint& point) const
{
    const QSize cell = cellSize();
    const int x = point.x() - gutterWidth();
    const int y = point.y() - headerHeight();
    if (x < 0 || y < 0) return -1;
    const int column = x / cell.width();
    const int line = y / cell.height();
    if (column >= kColumns || line >= kLines) return -1;
    return line * kColumns + column;
}

QColor MemoryGrid::fill(PositionUse use)
{
    return hexColour(positionUseColour(use));
}

void MemoryGrid::paintCell(QPainter& painter, const QRect& cell, PositionLook look)
{
    painter.fillRect(cell, fill(look.use));
    painter.setPen(hexColour(kCellBorderColour));
    painter.drawRect(cell);
    if (!look.read) return;
    // A dark corner: something takes the value from here.
    const int size = std::max(3, std::min(cell.width(), cell.height()) / 2);
    const QPoint corner = cell.bottomRight();
    const QPoint triangle[] = {corner, corner - QPoint(size, 0), corner - QPoint(0, size)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(hexColour(kReadCornerColour));
    painter.drawPolygon(triangle, 3);
    painter.setBrush(Qt::NoBrush);
}

QSize MemoryGrid::sizeHint() const
{
    return {gutterWidth() + kColumns * kPreferredCellWidth + 1, headerHeight() + kLines * kPreferredCellHeight + 1};
}

QSize MemoryGrid::minimumSizeHint() const
{
    return {gutterWidth() + kColumns * kSmallestCell + 1, headerHeight() + kLines * kSmallestCell + 1};
}

void MemoryGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QSize cell = cellSize();
    painter.setPen(palette().color(QPalette::WindowText));
    for (int column = 0; column < kColumns; column += kColumnLabelStep) {
        const QRect label(gutterWidth() + column * cell.width(), 0, cell.width() * kColumnLabelStep, headerHeight());
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, QString::number(column));
    }
    for (int line = 0; line < kLines; ++line) {
        const QRect label(0, headerHeight() + line * cell.height(), gutterWidth() - 6, cell.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(line * kColumns));
    }
    for (int position = 0; position < static_cast<int>(kExchangeMemorySize); ++position) {
        paintCell(painter, cellRect(position), looks_[static_cast<std::size_t>(position)]);
    }
    if (hovered_ >= 0) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(cellRect(hovered_).adjusted(1, 1, 0, 0));
    }
    // The current cell keeps a frame of its own, drawn strong when the grid has the focus.
    painter.setPen(QPen(QColor(20, 20, 20), hasFocus() ? 2 : 1));
    painter.drawRect(cellRect(current_).adjusted(hasFocus() ? 1 : 0, hasFocus() ? 1 : 0, 0, 0));
}

void MemoryGrid::setHovered(int position)
{
    if (position == hovered_) return;
    if (hovered_ >= 0) update(cellRect(hovered_).adjusted(-2, -2, 2, 2));
    hovered_ = position;
    if (hovered_ >= 0) update(cellRect(hovered_).adjusted(-2, -2, 2, 2));
    emit positionShown(shownPosition());
}

void MemoryGrid::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(positionAt(event->position().toPoint()));
}

void MemoryGrid::mousePressEvent(QMouseEvent* event)
{
    const int position = positionAt(event->position().toPoint());
    if (position >= 0) setCurrentPosition(position);
    QWidget::mousePressEvent(event);
}

void MemoryGrid::leaveEvent(QEvent* event)
{
    setHovered(-1);
    QWidget::leaveEvent(event);
}

void MemoryGrid::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -kColumns;
        break;
    case Qt::Key_Down:
        step = kColumns;
        break;
    case Qt::Key_Home:
        setCurrentPosition(0);
        return;
    case Qt::Key_End:
        setCurrentPosition(static_cast<int>(kExchangeMemorySize) - 1);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The keyboard takes over from the mouse until the mouse moves again.
    hovered_ = -1;
    const int target = current_ + step;
    if (target >= 0 && target < static_cast<int>(kExchangeMemorySize)) setCurrentPosition(target);
    emit positionShown(current_);
}

void MemoryGrid::focusInEvent(QFocusEvent* event)
{
    update(cellRect(current_).adjusted(-2, -2, 2, 2));
    QWidget::focusInEvent(event);
}

void MemoryGrid::focusOutEvent(QFocusEvent* event)
{
    update(cellRect(current_).adjusted(-2, -2, 2, 2));
    QWidget::focusOutEvent(event);
}

} // namespace tessera
