#pragma once

#include <QObject>

#include "common/program_runner.h"

class QProcess;
class QTimer;

namespace tessera {

// Start_Program on Qt: QProcess starts the program directly (no shell) and
// reports through the event loop, so the window keeps painting while it runs.
class QtProgramRunner : public QObject, public ProgramRunner {
    Q_OBJECT
public:
    explicit QtProgramRunner(QObject* parent = nullptr);
    ~QtProgramRunner() override;

    void start(const ProgramRun& run, EventHandler onEvent) override;

private:
    void end(const ProgramEvent& event);
    void detachProcess();

    QProcess* process_ = nullptr;
    QTimer* cap_ = nullptr;
    EventHandler onEvent_;
};

} // namespace tessera
