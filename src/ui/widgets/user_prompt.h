#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QMessageBox;
class QWidget;

namespace tessera {

// Every message box of the configurator goes through this seam, so tests can
// answer them without a blocking dialog.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    // An error box: error icon, one OK button.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A warning that blocks nothing: warning icon, one OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // What an action came to (an import's rows and positions): information icon, one OK button.
    virtual void information(QWidget* parent, const QString& text) = 0;
    // A question: question icon, Yes and No; only Yes returns true.
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // A question whose Yes is what the user came for (the welcome's offer of
    // the examples): Yes is preselected, so Enter takes it.
    virtual bool offer(QWidget* parent, const QString& text) { return ask(parent, text); }
    // A question with buttons of its own (question icon): the index of the
    // button pressed, -1 when the box was closed; the last is the one that
    // changes nothing: Escape presses it, and Enter too until another has the focus.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
    // A note with buttons of its own, information icon ("The file was
    // written", Open Folder or OK): the index of the button pressed, -1 when
    // the box was closed; Escape and Enter press the last, as in choose().
    virtual int information(QWidget* parent, const QString& text, const QStringList& buttons) = 0;
};

// The open-file dialog behind a seam, for the same reason.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or an empty text when the user cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) = 0;
    // The file to write, starting at suggested (a folder or a file's path), or
    // an empty text when the user cancelled; *selectedFilter gets the filter
    // chosen when asked for.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                             QString* selectedFilter = nullptr) = 0;
};

// Opening a web address in the desktop's default browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

// The real implementations: message boxes, the desktop's file dialog and browser.
class MessageBoxPrompt : public UserPrompt {
public:
    // The box error() and ask() show: its text as it is, never as markup,
    // since messages carry names, paths and texts of language files.
    static QMessageBox* createBox(QWidget* parent, bool question, const QString& text);

    void error(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    bool ask(QWidget* parent, const QString& text) override;
    bool offer(QWidget* parent, const QString& text) override;
    int choose(QWidget* parent, const QString& text, const QStringList& buttons) override;
    int information(QWidget* parent, const QString& text, const QStringList& buttons) override;

private:
    // A box of the given buttons and icon (QMessageBox::Icon).
    static int chooseIn(QWidget* parent, const QString& text, const QStringList& buttons, int icon);
};

class DesktopFileDialogs : public FileDialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& suggested, const QString& filter,
                     QString* selectedFilter = nullptr) override;
};

class DesktopUrlOpener : public UrlOpener {
public:
    void open(const QUrl& url) override;
};

} // namespace tessera
