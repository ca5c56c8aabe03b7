#pragma once

#include <QDialog>

class QLabel;

namespace tessera {

// A modal note that something outside the window is under way (the update
// program runs): it paints and moves while the window waits, and only the
// end of the wait closes it, not the user.
class WaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit WaitDialog(QWidget* parent);

    // Shows the note above the whole application and returns at once.
    void begin(const QString& title, const QString& text);
    // A new text while the wait goes on.
    void setText(const QString& text);
    // Closes the note.
    void end();

    QLabel* textLabel() const { return text_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* text_;
};

} // namespace tessera
