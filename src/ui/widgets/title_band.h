#pragma once

#include <QWidget>

class QLabel;

namespace tessera {

// The band at the top of every window, with the software code in large grey
// type and the window's description below it.
class TitleBand : public QWidget {
public:
    enum class Size {
        // The fixed layouts of the main and communication settings windows:
        // the code at 16,8 in 30-pixel type, the description at 16,42.
        Large,
        // Dialogs laid out by layOutDialog: 24- and 12-pixel type.
        Compact,
    };

    // A Large band places itself at the top of parent, as wide as parent.
    TitleBand(const QString& swCode, Size size, QWidget* parent);

    // The description; in a Large band a text too long for it is shown in a
    // smaller type or cut, with the whole text as its tooltip.
    void setDescription(const QString& text);
    QString descriptionText() const { return text_; }
    QLabel* code() const { return code_; }
    QLabel* description() const { return description_; }

    static constexpr int kLargeHeight = 64;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Size size_;
    QLabel* code_;
    QLabel* description_;
    QString text_;
};

} // namespace tessera
