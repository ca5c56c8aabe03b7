#include "app/program_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "common/atomic_file.h"
#include "test_folder.h"

namespace tessera {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::filesystem::path script(const TestFolder& folder, const std::string& name, const std::string& body)
{
    const auto path = folder.write(name, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(ProgramLauncher, SplitsTheCommandLineKeepingQuotedPartsWhole)
{
    EXPECT_EQ(splitCommandLine(R"(192.168.2.205 1 "C:\My Folder\sim31840.sim"  "x y"z "")"),
              (std::vector<std::string>{"192.168.2.205", "1", R"(C:\My Folder\sim31840.sim)", "x yz", ""}));
    EXPECT_TRUE(splitCommandLine("   ").empty());
}

TEST(ProgramLauncher, PassesArgumentsWithoutAShell)
{
    TestFolder folder;
    const auto out = folder.path() / "args.txt";
    const auto program =
        script(folder, "echo.sh", "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"" + out.string() + "\"");
    SystemProgramLauncher launcher;
    ASSERT_TRUE(launcher.startProgram(program.string(), R"(a "b c" ;touch$IFS/tmp/x `id`)", false));
    EXPECT_EQ(readWholeFile(out), std::optional<std::string>("[a][b c][;touch$IFS/tmp/x][`id`]"));
}

TEST(ProgramLauncher, WaitsForAProgramThatEnds)
{
    TestFolder folder;
    const auto quick = script(folder, "quick.sh", "exit 3");
    const auto slow = script(folder, "slow.sh", "sleep 0.3");
    SystemProgramLauncher launcher(5s);

    auto start = Clock::now();
    EXPECT_TRUE(launcher.startProgram(quick.string(), "", false));
    EXPECT_LT(Clock::now() - start, 2s);

    start = Clock::now();
    EXPECT_TRUE(launcher.startProgram(slow.string(), "", true));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 3s);
}

TEST(ProgramLauncher, GivesUpOnAProgramThatNeverEndsAfterTheCap)
{
    TestFolder folder;
    const auto pidFile = folder.path() / "pid";
    const auto forever = script(folder, "forever.sh", "echo $$ > \"" + pidFile.string() + "\"; exec sleep 30");
    SystemProgramLauncher launcher(400ms);
    const auto start = Clock::now();
    EXPECT_TRUE(launcher.startProgram(forever.string(), "", false));
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, 400ms);
    EXPECT_LT(waited, 5s);
    // The program keeps running after the wait; end it here.
    const auto pid = readWholeFile(pidFile);
    ASSERT_TRUE(pid.has_value());
    ::kill(static_cast<pid_t>(std::stol(*pid)), SIGKILL);
}

TEST(ProgramLauncher, ReportsAProgramThatCannotBeStarted)
{
    TestFolder folder;
    SystemProgramLauncher launcher;
    EXPECT_FALSE(launcher.startProgram((folder.path() / "TCP_31840_Update.exe").string(), "x", false));
    const auto notExecutable = folder.write("plain.txt", "text");
    EXPECT_FALSE(launcher.startProgram(notExecutable.string(), "", false));
}

TEST(ProgramLauncher, TheProductCapIs150SecondsPolledEvery10Milliseconds)
{
    EXPECT_EQ(kStartProgramCap, 150s);
    EXPECT_EQ(kStartProgramPoll, 10ms);
}

} // namespace
} // namespace tessera
