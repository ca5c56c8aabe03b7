#pragma once

#include <QStringList>
#include <QUrl>
#include <deque>

#include "common/services.h"
#include "recording_platform.h"

namespace tessera {

// Records every message instead of showing a box; questions take queued answers.
class RecordingPrompt : public UserPrompt {
public:
    void error(QWidget*, const QString& text) override { errors.append(text); }
    void warning(QWidget*, const QString& text) override { warnings.append(text); }
    bool ask(QWidget*, const QString& text) override
    {
        questions.append(text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QStringList errors;
    QStringList warnings;
    QStringList questions;
    std::deque<bool> answers;
};

class RecordingFileDialogs : public FileDialogs {
public:
    QString openFile(QWidget*, const QString& title, const QString& folder, const QString&) override
    {
        titles.append(title);
        folders.append(folder);
        return nextFile;
    }
    QStringList titles;
    QStringList folders;
    QString nextFile;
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
    Services services() { return Services{prompt, fileDialogs, urlOpener, programRunner, icmpEcho, clock, httpClient}; }
};

} // namespace tessera
