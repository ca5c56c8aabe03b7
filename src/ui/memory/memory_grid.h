#pragma once

#include <vector>

#include <QColor>
#include <QWidget>

#include "core/memory/memory_map.h"

namespace tessera {

// The 1440 positions of the exchange memory as a grid of cells, 60 a line,
// coloured by what uses them. The mouse or the arrow keys pick a position.
class MemoryGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 60;
    static constexpr int kLines = 24;

    explicit MemoryGrid(QWidget* parent = nullptr);

    void setLooks(std::vector<PositionLook> looks);
    const std::vector<PositionLook>& looks() const { return looks_; }

    // The position the keyboard or a click chose.
    int currentPosition() const { return current_; }
    void setCurrentPosition(int position);
    // The position under the mouse, or -1.
    int hoveredPosition() const { return hovered_; }

    // The cell of a position, and the position at a point (-1 outside the cells).
    QRect cellRect(int position) const;
    int positionAt(const QPoint& point) const;

    // The fill of each kind of use, shared with the legend.
    static QColor fill(PositionUse use);
    // A cell as the grid draws it: its fill, and a mark in the corner when it is read.
    static void paintCell(QPainter& painter, const QRect& cell, PositionLook look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The position whose users the window shows: the hovered one, else the current one.
    void positionShown(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSize cellSize() const;
    int gutterWidth() const;
    int headerHeight() const;
    void setHovered(int position);
    int shownPosition() const { return hovered_ >= 0 ? hovered_ : current_; }

    std::vector<PositionLook> looks_;
    int current_ = 0;
    int hovered_ = -1;
};

} // namespace tessera
