#pragma once

#include <chrono>

#include <QObject>

#include "core/platform/program_runner.h"

class QProcess;
class QTimer;

namespace tessera {

class Clock;

// The program runner on Qt: QProcess starts the program directly (no shell) and
// reports through the event loop, so the window keeps painting while it runs.
// The cap is measured on the clock, so tests can move time on.
class QtProgramRunner : public QObject, public ProgramRunner {
    Q_OBJECT
public:
    explicit QtProgramRunner(const Clock& clock, QObject* parent = nullptr);
    ~QtProgramRunner() override;

    void start(const ProgramRun& run, EventHandler onEvent) override;

private:
    void watchCap();
    void end(const ProgramEvent& event);
    void detachProcess();

    const Clock& clock_;
    QProcess* process_ = nullptr;
    QTimer* watch_ = nullptr;
    std::chrono::milliseconds startedAt_{0};
    std::chrono::milliseconds cap_{0};
    EventHandler onEvent_;
};

} // namespace tessera
