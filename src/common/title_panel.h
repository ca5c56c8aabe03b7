#pragma once

#include <QWidget>

class QLabel;

namespace tessera {

// P_Title: the band at the top of every dialog with the software code in large
// grey type (L_SW_Code) and the window's description below it (L_SW_Desc).
class TitlePanel : public QWidget {
public:
    TitlePanel(const QString& swCode, QWidget* parent);
    void setDescription(const QString& text);
    QLabel* swDesc() const { return swDesc_; }

private:
    QLabel* swCode_;
    QLabel* swDesc_;
};

// P_Button: the band at the bottom of a dialog holding its buttons on the right.
QWidget* createButtonPanel(QWidget* parent, const QList<QWidget*>& buttons);

// Stacks a dialog's title band, its body widgets (the last one stretching when
// stretchLast is set, else a stretch below them) and its button band.
void layOutDialog(QWidget* dialog, TitlePanel* title, const QList<QWidget*>& body, bool stretchLast,
                  const QList<QWidget*>& buttons);

} // namespace tessera
