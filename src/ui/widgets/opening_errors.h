#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace tessera {

class UserPrompt;

// The errors a window meets while it prepares its showing (a file it cannot
// read, rows it cannot hold) wait until the window stands on the screen, so
// that their boxes sit over it, not where it stood before it was placed.
// Outside a showing they are shown at once.
//
//     void Window::setVisible(bool visible)
//     {
//         const OpeningErrors::Showing showing(openingErrors_, visible);
//         QDialog::setVisible(visible);
//     }
class OpeningErrors {
public:
    OpeningErrors(QWidget& window, UserPrompt& prompt) : window_(window), prompt_(prompt) {}

    void error(const QString& text);
    // The same for a warning, which blocks nothing (warning icon).
    void warning(const QString& text);

    // Holds the errors for the time of one showing; shows them when it ends.
    class Showing {
    public:
        Showing(OpeningErrors& errors, bool visible);
        ~Showing();
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        OpeningErrors* errors_;
    };

private:
    QWidget& window_;
    UserPrompt& prompt_;
    void tell(bool warning, const QString& text);

    bool held_ = false;
    // In the order met: whether a warning, and its text.
    QList<QPair<bool, QString>> waiting_;
};

} // namespace tessera
