#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <csignal>
#endif

#include "core/platform/clock.h"
#include "core/platform/program_runner.h"
#include "recording_platform.h"
#include "stand_in.h"
#include "ui/platform/qt_program_runner.h"

using namespace tessera;
using namespace std::chrono_literals;
using Kind = ProgramEvent::Kind;

namespace {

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
        QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
        elapsedMs = timer.elapsed();
    }

    std::vector<Kind> kinds() const
    {
        std::vector<Kind> result;
        for (const ProgramEvent& event : events) result.push_back(event.kind);
        return result;
    }
};

// The stand-in's environment for the runs of one test.
struct StandInEnvironment {
    StandInEnvironment(const QByteArray& sleepMs, const QByteArray& exitCode, const QString& stopFile = {})
    {
        qputenv("TESSERA_STAND_IN_SLEEP_MS", sleepMs);
        qputenv("TESSERA_STAND_IN_EXIT_CODE", exitCode);
        qputenv("TESSERA_STAND_IN_STOP_FILE", stopFile.toUtf8());
    }
    ~StandInEnvironment()
    {
        qunsetenv("TESSERA_STAND_IN_SLEEP_MS");
        qunsetenv("TESSERA_STAND_IN_EXIT_CODE");
        qunsetenv("TESSERA_STAND_IN_STOP_FILE");
    }
};

void endProgram(qint64 pid)
{
#ifdef _WIN32
    if (const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
        // The status a crash leaves (an access violation), which Qt reports as a crash.
        ::TerminateProcess(process, 0xC0000005);
        ::CloseHandle(process);
    }
#else
    ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

} // namespace

class QtProgramRunnerTest : public QObject {
    Q_OBJECT

    SteadyClock clock_;

private slots:
    void passesArgumentsWithoutAShellAndReportsTheEnd()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath("stand-in" + kProgramSuffix);
        QVERIFY(placeStandIn(program));
        const StandInEnvironment environment("0", "3");
        QtProgramRunner runner(clock_);
        // The arguments, and the same as the command line a Windows program gets.
        const Run run(runner, {program.toStdString(),
                               {"a", "b c", ";touch$IFS/tmp/x", "`id`", "%PATH%"},
                               false,
                               5s,
                               R"(a "b c" ;touch$IFS/tmp/x `id` %PATH%)"});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::Finished}));
        QCOMPARE(run.events.back().exitCode, 3);
        QCOMPARE(standInArguments(folder.path()), QStringList({"a", "b c", ";touch$IFS/tmp/x", "`id`", "%PATH%"}));
#ifdef _WIN32
        // The line arrives as built, after the program's own path.
        const QString line = QString::fromUtf8(standInRecord(folder.path(), "command_line.txt"));
        QVERIFY2(line.startsWith(QDir::toNativeSeparators(program) + ' '), qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral(R"( a "b c" ;touch$IFS/tmp/x `id` %PATH%)")), qPrintable(line));
#endif
    }

    void theWindowKeepsRunningWhileTheProgramDoes()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath("slow" + kProgramSuffix);
        QVERIFY(placeStandIn(program));
        const StandInEnvironment environment("300", "0");
        QtProgramRunner runner(clock_);
        const Run run(runner, {program.toStdString(), {}, true, 10s});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::Finished}));
        QVERIFY(run.elapsedMs >= 300);
        QVERIFY2(run.loopTicks >= 10, qPrintable(QString::number(run.loopTicks)));
    }

    // The wait goes on past the cap, however long the program takes: it may be
    // writing the converter's firmware. The clock is moved by hand.
    void saysAProgramStillRunsAfterTheCapAndWaitsUntilItEnds()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath("flash" + kProgramSuffix);
        QVERIFY(placeStandIn(program));
        const QString stop = folder.filePath("stop");
        const StandInEnvironment environment("0", "3", stop);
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
        const QString program = folder.filePath("crash" + kProgramSuffix);
        QVERIFY(placeStandIn(program));
        const StandInEnvironment environment("0", "0", folder.filePath("never"));
        QtProgramRunner runner(clock_);
        std::vector<ProgramEvent> events;
        runner.start({program.toStdString(), {}, true, 5s},
                     [&](const ProgramEvent& event) { events.push_back(event); });
        // Killed from outside, as a crash ends it.
        QTRY_VERIFY(!standInRecord(folder.path(), "pid.txt").isEmpty());
        endProgram(standInRecord(folder.path(), "pid.txt").trimmed().toLongLong());
        QTRY_COMPARE_WITH_TIMEOUT(events.size(), std::size_t(2), 10000);
        QCOMPARE(events.back().kind, Kind::Finished);
        QVERIFY(events.back().crashed);
    }

    void reportsAProgramThatCannotBeStartedWithTheReason()
    {
        QTemporaryDir folder;
        QtProgramRunner runner(clock_);
        const Run missing(runner, {folder.filePath("TCP_31840_Update.exe").toStdString(), {"x"}, false, 5s, "x"});
        QCOMPARE(missing.kinds(), std::vector<Kind>{Kind::FailedToStart});
        QVERIFY(!missing.events.front().reason.empty());

        QFile plain(folder.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const Run notExecutable(runner, {plain.fileName().toStdString(), {}, false, 5s});
        QCOMPARE(notExecutable.kinds(), std::vector<Kind>{Kind::FailedToStart});
    }

    void theNoticeComesAfter150Seconds()
    {
        QCOMPARE(kStartProgramCap, std::chrono::milliseconds(150000));
    }
};

QTEST_MAIN(QtProgramRunnerTest)
#include "qt_program_runner_test.moc"
