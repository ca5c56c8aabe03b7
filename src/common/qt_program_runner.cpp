#include "common/qt_program_runner.h"

#include <QProcess>
#include <QTimer>

#include "common/qt_program_start.h"

namespace tessera {

QtProgramRunner::QtProgramRunner(QObject* parent) : QObject(parent), cap_(new QTimer(this))
{
    cap_->setSingleShot(true);
    // A coarse timer may end the wait up to 5 % before the cap the user was promised.
    cap_->setTimerType(Qt::PreciseTimer);
    connect(cap_, &QTimer::timeout, this, [this] { end({ProgramEvent::Kind::TimedOut, {}, 0}); });
}

QtProgramRunner::~QtProgramRunner()
{
    detachProcess();
}

void QtProgramRunner::detachProcess()
{
    if (!process_) return;
    // Deleting a QProcess kills its program, and a program that outlived the
    // cap keeps running: the object goes when its program ends.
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
    connect(process_, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus) {
        end({ProgramEvent::Kind::Finished, {}, exitCode});
    });

    process_->setProgram(QString::fromStdString(run.program));
    prepareProgramStart(*process_, run);
    cap_->start(static_cast<int>(run.cap.count()));
    process_->start(QIODevice::NotOpen);
}

void QtProgramRunner::end(const ProgramEvent& event)
{
    cap_->stop();
    // The handler may start the next run, so it is taken out first.
    EventHandler handler = std::move(onEvent_);
    onEvent_ = nullptr;
    if (handler) handler(event);
}

} // namespace tessera
