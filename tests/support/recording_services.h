#pragma once

#include <QRect>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <deque>

#include "recording_platform.h"
#include "ui/platform/qt_can_bus.h"
#include "ui/platform/qt_udp_port.h"
#include "ui/widgets/services.h"

namespace tessera {

// Records every message instead of showing a box; questions take queued answers.
class RecordingPrompt : public UserPrompt {
public:
    void error(QWidget* parent, const QString& text) override
    {
        errors.append(text);
        // A box centres itself over its parent's window as it stands now.
        const QWidget* window = parent ? parent->window() : nullptr;
        const bool onScreen = window && window->windowHandle() && window->windowHandle()->isVisible();
        errorsOver.append(onScreen ? window->frameGeometry() : QRect());
    }
    void warning(QWidget*, const QString& text) override { warnings.append(text); }
    void information(QWidget*, const QString& text) override { informations.append(text); }
    bool ask(QWidget*, const QString& text) override
    {
        questions.append(text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool offer(QWidget* parent, const QString& text) override
    {
        offers.append(text);
        return ask(parent, text);
    }
    int choose(QWidget*, const QString& text, const QStringList& buttons) override
    {
        questions.append(text);
        choiceButtons.append(buttons);
        if (choices.empty()) return -1;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
    int information(QWidget*, const QString& text, const QStringList& buttons) override
    {
        informations.append(text);
        informationButtons.append(buttons);
        if (choices.empty()) return -1;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
    QStringList errors;
    // For each error: the frame of the window its box was centred over, or
    // an empty rectangle when that window was not on the screen.
    QList<QRect> errorsOver;
    QStringList warnings;
    // Every note with the information icon, with or without buttons of its own.
    QStringList informations;
    QStringList questions;
    // The questions asked with Yes preselected, in questions too.
    QStringList offers;
    std::deque<bool> answers;
    // Answers to choose(), and the buttons each offered.
    std::deque<int> choices;
    QList<QStringList> choiceButtons;
    // The buttons of each note that had some (information icon, in
    // informations too); answered from choices.
    QList<QStringList> informationButtons;
};

class RecordingFileDialogs : public FileDialogs {
public:
    QString openFile(QWidget*, const QString& title, const QString& folder, const QString&) override
    {
        titles.append(title);
        folders.append(folder);
        return nextFile;
    }
    QString saveFile(QWidget*, const QString& title, const QString& suggested, const QString& filter,
                     QString* selectedFilter) override
    {
        titles.append(title);
        folders.append(suggested);
        filters.append(filter);
        if (selectedFilter && !nextFilter.isEmpty()) *selectedFilter = nextFilter;
        return nextSaveFile;
    }
    QStringList titles;
    // The folder of an open dialog, the suggested path of a save dialog.
    QStringList folders;
    QStringList filters;
    QString nextFile;
    QString nextSaveFile;
    QString nextFilter;
};

class RecordingUrlOpener : public UrlOpener {
public:
    void open(const QUrl& url) override { urls.append(url); }
    QList<QUrl> urls;
};

// One set of recording services for a window test.
struct RecordingServices {
    RecordingPrompt prompt;
    RecordingFileDialogs fileDialogs;
    RecordingUrlOpener urlOpener;
    RecordingProgramRunner programRunner;
    RecordingIcmpEcho icmpEcho;
    ManualClock clock;
    RecordingHttpClient httpClient;
    // The sockets talk to the test devices on 127.0.0.1.
    QtUdpPorts udpPorts;
    // The adapters of Qt SerialBus: the tests listen through its virtualcan plugin on 127.0.0.1.
    QtCanBuses canBuses;
    Services services()
    {
        return Services{prompt, fileDialogs, urlOpener, programRunner, icmpEcho, clock, httpClient, udpPorts, canBuses};
    }
};

} // namespace tessera
