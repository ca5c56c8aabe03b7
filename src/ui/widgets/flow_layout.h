#pragma once

#include <QLayout>
#include <QList>

namespace tessera {

// Items in a line from the right, as many as the width holds, the rest on
// the lines below, each line kept to the right: a band of buttons that stays
// whole when its window is narrower than the buttons side by side (a
// netbook's screen, a language of long words).
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in rect (or only measures); the height used.
    int arrange(const QRect& rect, bool place) const;
    // Between two items, across and down: the layout's spacing, else the style's.
    int gap() const;

    QList<QLayoutItem*> items_;
};

} // namespace tessera
