#include "cli_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "test_folder.h"

namespace tessera::cli {
namespace {

TEST(Cli, VersionAndHelp)
{
    EXPECT_EQ(run({"--version"}).out, "1.001\n");
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("Usage: tessera-cli"), std::string::npos);
}

TEST(Cli, ErrorsGoToStandardErrorWithANonZeroCode)
{
    const CliRun unknown = run({"frobnicate"});
    EXPECT_NE(unknown.code, 0);
    EXPECT_TRUE(unknown.out.empty());
    EXPECT_NE(unknown.err.find("frobnicate"), std::string::npos);
    EXPECT_NE(run({}).code, 0);
}

TEST(Cli, UsageErrorsHaveTheirOwnExitCode)
{
    const std::vector<std::vector<std::string>> usageErrors = {
        {},        {"frobnicate"},      {"compile"},        {"compile", "a", "b"},   {"dump"}, {"dump", "a", "b"},
        {"check"}, {"check", "a", "b"}, {"texts", "--all"}, {"texts", "--language"},
    };
    for (const auto& arguments : usageErrors) {
        const CliRun usage = run(arguments);
        EXPECT_EQ(usage.code, 64) << ::testing::PrintToString(arguments);
        EXPECT_TRUE(usage.out.empty()) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(usage.err.empty()) << ::testing::PrintToString(arguments);
    }
}

TEST(Cli, HelpGivesEveryCommandsExitCodes)
{
    const std::string help = run({"--help"}).out;
    for (const char* part : {"compile DIR", "dump FILE", "check DIR", "texts [--language FILE]",
                             "exit codes:", "64 usage error", "74 the standard output could not be written",
                             "3 written with a problem the message names", "66 DIR is not a folder"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part << "\nin:\n" << help;
    }
}

TEST(Cli, AStandardOutputThatCannotBeWrittenIsAnError)
{
    const TestFolder folder;
    ASSERT_EQ(run({"compile", folder.path().string()}).code, 0);
    const std::string bank1 = (folder.path() / "bin" / "bank1.bin").string();
    const std::vector<std::vector<std::string>> commands = {
        {"texts"}, {"dump", bank1}, {"compile", folder.path().string()}, {"--help"}};
    for (const auto& arguments : commands) {
        for (const std::size_t limit : {std::size_t{0}, std::size_t{16}}) {
            const CliRun full = runFilling(limit, arguments);
            EXPECT_EQ(full.code, 74) << arguments.front() << " " << limit;
            EXPECT_NE(full.err.find("cannot write the standard output"), std::string::npos)
                << arguments.front() << ": " << full.err;
        }
    }
}

} // namespace
} // namespace tessera::cli
