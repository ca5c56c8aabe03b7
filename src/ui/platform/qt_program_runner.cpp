#include "ui/platform/qt_program_runner.h"

#include <QProcess>
#include <QTimer>

#include "core/platform/clock.h"
#include "ui/platform/qt_program_start.h"

namespace tessera {
namespace {

// How often the clock is looked at while a program runs.
constexpr int kWatchIntervalMs = 10;

} // namespace

QtProgramRunner::QtProgramRunner(const Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock), watch_(new QTimer(this))
{
    watch_->setInterval(kWatchIntervalMs);
    connect(watch_, &QTimer::timeout, this, &QtProgramRunner::watchCap);
}

QtProgramRunner::~QtProgramRunner()
{
    detachProcess();
}

void QtProgramRunner::detachProcess()
{
    if (!process_) return;
    // Deleting a QProcess kills its program, and a program still running
    // when the configurator ends keeps running: the object goes when its
    // program ends.
    process_->disconnect(this);
    process_->setParent(nullptr);
    if (process_->state() == QProcess::NotRunning) {
        delete process_;
    } else {
        connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
    }
    process_ = nullptr;
}

void QtProgramRunner::start(const ProgramRun& run, EventHandler onEvent)
{
    if (onEvent_) {
        onEvent({ProgramEvent::Kind::FailedToStart, "another program is still running", 0});
        return;
    }
    onEvent_ = std::move(onEvent);
    detachProcess();
    process_ = new QProcess(this);
    // The program's own output goes where the configurator's goes.
    process_->setProcessChannelMode(QProcess::ForwardedChannels);
    process_->setInputChannelMode(QProcess::ForwardedInputChannel);
    connect(process_, &QProcess::started, this, [this] {
        if (onEvent_) onEvent_({ProgramEvent::Kind::Started, {}, 0});
    });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            end({ProgramEvent::Kind::FailedToStart, process_->errorString().toStdString(), 0});
        }
    });
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        end({ProgramEvent::Kind::Finished, {}, exitCode, status == QProcess::CrashExit});
    });

    process_->setProgram(QString::fromStdString(run.program));
    prepareProgramStart(*process_, run);
    startedAt_ = clock_.now();
    cap_ = run.cap;
    watch_->start();
    process_->start(QIODevice::NotOpen);
}

void QtProgramRunner::watchCap()
{
    if (!process_ || process_->state() != QProcess::Running || clock_.now() - startedAt_ < cap_) return;
    // Said once; the wait itself goes on until the program ends.
    watch_->stop();
    if (onEvent_) onEvent_({ProgramEvent::Kind::StillRunning, {}, 0});
}

void QtProgramRunner::end(const ProgramEvent& event)
{
    watch_->stop();
    // The handler may start the next run, so it is taken out first.
    EventHandler handler = std::move(onEvent_);
    onEvent_ = nullptr;
    if (handler) handler(event);
}

} // namespace tessera
