#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

#include "common/program_runner.h"
#include "common/qt_program_runner.h"

using namespace tessera;
using namespace std::chrono_literals;
using Kind = ProgramEvent::Kind;

namespace {

QString script(const QTemporaryDir& folder, const QString& name, const QByteArray& body)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Runs one program and collects its events while the event loop keeps running.
struct Run {
    std::vector<ProgramEvent> events;
    qint64 elapsedMs = 0;
    int loopTicks = 0;

    Run(QtProgramRunner& runner, ProgramRun run)
    {
        QElapsedTimer timer;
        timer.start();
        bool ended = false;
        // A timer of the window's event loop: it must keep firing meanwhile.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [this] { ++loopTicks; });
        tick.start(10);
        runner.start(run, [&](const ProgramEvent& event) {
            events.push_back(event);
            if (event.kind != Kind::Started) ended = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
        elapsedMs = timer.elapsed();
    }

    std::vector<Kind> kinds() const
    {
        std::vector<Kind> result;
        for (const ProgramEvent& event : events) result.push_back(event.kind);
        return result;
    }
};

} // namespace

class QtProgramRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void passesArgumentsWithoutAShellAndReportsTheEnd()
    {
        QTemporaryDir folder;
        const QString out = folder.filePath("args.txt");
        const QString program = script(
            folder, "echo.sh", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" + out.toUtf8() + "\"; exit 3");
        QtProgramRunner runner;
        const Run run(runner, {program.toStdString(), {"a", "b c", ";touch$IFS/tmp/x", "`id`"}, false, 5s});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::Finished}));
        QCOMPARE(run.events.back().exitCode, 3);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[a][b c][;touch$IFS/tmp/x][`id`]"));
    }

    void theWindowKeepsRunningWhileTheProgramDoes()
    {
        QTemporaryDir folder;
        QtProgramRunner runner;
        const Run run(runner, {script(folder, "slow.sh", "sleep 0.3").toStdString(), {}, true, 5s});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::Finished}));
        QVERIFY(run.elapsedMs >= 300);
        QVERIFY2(run.loopTicks >= 10, qPrintable(QString::number(run.loopTicks)));
    }

    void givesUpOnAProgramThatNeverEndsAfterTheCapAndLeavesItRunning()
    {
        QTemporaryDir folder;
        const QString pidFile = folder.filePath("pid");
        const QString endless = script(folder, "forever.sh", "echo $$ > \"" + pidFile.toUtf8() + "\"; exec sleep 30");
        QtProgramRunner runner;
        const Run run(runner, {endless.toStdString(), {}, false, 400ms});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::TimedOut}));
        QVERIFY(run.elapsedMs >= 400);
        QVERIFY(run.elapsedMs < 5000);
        // Still running after the wait; the test ends its own program.
        QFile file(pidFile);
        QTRY_VERIFY(file.exists() && file.size() > 0);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t pid = file.readAll().trimmed().toInt();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid, 0), 0);
        ::kill(pid, SIGKILL);
    }

    void reportsAProgramThatCannotBeStartedWithTheReason()
    {
        QTemporaryDir folder;
        QtProgramRunner runner;
        const Run missing(runner, {folder.filePath("TCP_31840_Update.exe").toStdString(), {"x"}, false, 5s});
        QCOMPARE(missing.kinds(), std::vector<Kind>{Kind::FailedToStart});
        QVERIFY(!missing.events.front().reason.empty());

        QFile plain(folder.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const Run notExecutable(runner, {plain.fileName().toStdString(), {}, false, 5s});
        QCOMPARE(notExecutable.kinds(), std::vector<Kind>{Kind::FailedToStart});
    }

    void theProductCapIs150Seconds() { QCOMPARE(kStartProgramCap, std::chrono::milliseconds(150000)); }
};

QTEST_MAIN(QtProgramRunnerTest)
#include "qt_program_runner_test.moc"
