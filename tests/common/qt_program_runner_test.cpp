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

#include "common/program_runner.h"
#include "common/qt_program_runner.h"
#include "stand_in.h"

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
            if (event.kind != Kind::Started) ended = true;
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
    StandInEnvironment(const QByteArray& sleepMs, const QByteArray& exitCode)
    {
        qputenv("TESSERA_STAND_IN_SLEEP_MS", sleepMs);
        qputenv("TESSERA_STAND_IN_EXIT_CODE", exitCode);
    }
    ~StandInEnvironment()
    {
        qunsetenv("TESSERA_STAND_IN_SLEEP_MS");
        qunsetenv("TESSERA_STAND_IN_EXIT_CODE");
    }
};

bool stillRunning(qint64 pid)
{
#ifdef _WIN32
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return false;
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
#else
    return ::kill(static_cast<pid_t>(pid), 0) == 0;
#endif
}

void endProgram(qint64 pid)
{
#ifdef _WIN32
    if (const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
        ::TerminateProcess(process, 1);
        ::CloseHandle(process);
    }
#else
    ::kill(static_cast<pid_t>(pid), SIGKILL);
#endif
}

} // namespace

class QtProgramRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void passesArgumentsWithoutAShellAndReportsTheEnd()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath("stand-in" + kProgramSuffix);
        QVERIFY(placeStandIn(program));
        const StandInEnvironment environment("0", "3");
        QtProgramRunner runner;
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
        QtProgramRunner runner;
        const Run run(runner, {program.toStdString(), {}, true, 10s});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::Finished}));
        QVERIFY(run.elapsedMs >= 300);
        QVERIFY2(run.loopTicks >= 10, qPrintable(QString::number(run.loopTicks)));
    }

    void givesUpOnAProgramThatNeverEndsAfterTheCapAndLeavesItRunning()
    {
        QTemporaryDir folder;
        const QString endless = folder.filePath("forever" + kProgramSuffix);
        QVERIFY(placeStandIn(endless));
        const StandInEnvironment environment("30000", "0");
        QtProgramRunner runner;
        const Run run(runner, {endless.toStdString(), {}, false, 400ms});
        QCOMPARE(run.kinds(), (std::vector<Kind>{Kind::Started, Kind::TimedOut}));
        QVERIFY(run.elapsedMs >= 400);
        QVERIFY(run.elapsedMs < 5000);
        // Still running after the wait; the test ends its own program.
        QTRY_VERIFY(!standInRecord(folder.path(), "pid.txt").isEmpty());
        const qint64 pid = standInRecord(folder.path(), "pid.txt").trimmed().toLongLong();
        QVERIFY(pid > 0);
        QVERIFY(stillRunning(pid));
        endProgram(pid);
    }

    void reportsAProgramThatCannotBeStartedWithTheReason()
    {
        QTemporaryDir folder;
        QtProgramRunner runner;
        const Run missing(runner, {folder.filePath("TCP_31840_Update.exe").toStdString(), {"x"}, false, 5s, "x"});
        QCOMPARE(missing.kinds(), std::vector<Kind>{Kind::FailedToStart});
        QVERIFY(!missing.events.front().reason.empty());

        QFile plain(folder.filePath("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const Run notExecutable(runner, {plain.fileName().toStdString(), {}, false, 5s});
        QCOMPARE(notExecutable.kinds(), std::vector<Kind>{Kind::FailedToStart});
    }

    void theProductCapIs150Seconds()
    {
        QCOMPARE(kStartProgramCap, std::chrono::milliseconds(150000));
    }
};

QTEST_MAIN(QtProgramRunnerTest)
#include "qt_program_runner_test.moc"
