#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/clock.h"
#include "common/program_runner.h"
#include "common/qt_program_runner.h"
#include "recording_platform.h"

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
            if (event.kind == Kind::Finished || event.kind == Kind::FailedToStart) ended = true;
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

    SteadyClock clock_;

private slots:
    void passesArgumentsWithoutAShellAndReportsTheEnd()
    {
        QTemporaryDir folder;
        const QString out = folder.filePath("args.txt");
        const QString program = script(
            folder, "echo.sh", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" + out.toUtf8() + "\"; exit 3");
        QtProgramRunner runner(clock_);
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
        QtProgramRunner runner(clock_);
        const Run run(runner, {script(folder, "slow.sh", "sleep 0.3").toStdString(), {}, true, 5s});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::Finished}));
        QVERIFY(run.elapsedMs >= 300);
        QVERIFY2(run.loopTicks >= 10, qPrintable(QString::number(run.loopTicks)));
    }

    // The wait goes on past the cap, however long the program takes: it may be
    // writing the converter's firmware. The clock is moved by hand.
    void saysAProgramStillRunsAfterTheCapAndWaitsUntilItEnds()
    {
        QTemporaryDir folder;
        const QString stop = folder.filePath("stop");
        const QString program =
            script(folder, "flash.sh", "while [ ! -e \"" + stop.toUtf8() + "\" ]; do sleep 0.02; done; exit 3");
        ManualClock clock;
        QtProgramRunner runner(clock);
        std::vector<Kind> kinds;
        int exitCode = -1;
        runner.start({program.toStdString(), {}, true, 150s}, [&](const ProgramEvent& event) {
            kinds.push_back(event.kind);
            exitCode = event.exitCode;
        });
        QTRY_COMPARE(kinds, std::vector<Kind>{Kind::Started});
        clock.advance(149s);
        QTest::qWait(50);
        QCOMPARE(kinds, std::vector<Kind>{Kind::Started});
        clock.advance(1s);
        QTRY_COMPARE(kinds, (std::vector<Kind>{Kind::Started, Kind::StillRunning}));

        // A second program would talk to the same converter: it is not started.
        std::vector<ProgramEvent> second;
        runner.start({program.toStdString(), {}, true, 150s}, [&](const ProgramEvent& e) { second.push_back(e); });
        QCOMPARE(second.size(), std::size_t(1));
        QCOMPARE(second[0].kind, Kind::FailedToStart);

        clock.advance(600s);
        QTest::qWait(50);
        QCOMPARE(kinds.size(), std::size_t(2));
        QFile(stop).open(QIODevice::WriteOnly);
        QTRY_COMPARE_WITH_TIMEOUT(kinds, (std::vector<Kind>{Kind::Started, Kind::StillRunning, Kind::Finished}), 5000);
        QCOMPARE(exitCode, 3);
    }

    void tellsAProgramThatDidNotEndNormally()
    {
        QTemporaryDir folder;
        QtProgramRunner runner(clock_);
        const Run run(runner, {script(folder, "crash.sh", "kill -KILL $$").toStdString(), {}, true, 5s});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::Finished}));
        QVERIFY(run.events.back().crashed);
    }

    void reportsAProgramThatCannotBeStartedWithTheReason()
    {
        QTemporaryDir folder;
        QtProgramRunner runner(clock_);
        const Run missing(runner, {folder.filePath("TCP_31840_Update.exe").toStdString(), {"x"}, false, 5s});
        QCOMPARE(missing.kinds(), std::vector<Kind>{Kind::FailedToStart});
        QVERIFY(!missing.events.front().reason.empty());

        QFile plain(folder.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const Run notExecutable(runner, {plain.fileName().toStdString(), {}, false, 5s});
        QCOMPARE(notExecutable.kinds(), std::vector<Kind>{Kind::FailedToStart});
    }

    void theNoticeComesAfter150Seconds() { QCOMPARE(kStartProgramCap, std::chrono::milliseconds(150000)); }
};

QTEST_MAIN(QtProgramRunnerTest)
#include "qt_program_runner_test.moc"
