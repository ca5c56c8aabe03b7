#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/platform/paths.h"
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

// Every name a command takes comes in as UTF-8 and reaches the system
// unchanged, on Windows through its wide calls (memory-map once took its
// folder in the ANSI code page there and found no folder).
TEST(Cli, EveryCommandTakesFoldersAndFilesNamedInAnyScript)
{
    namespace fs = std::filesystem;
    const TestFolder folder;
    const fs::path plant = folder.path() / u8"Anlage Süd ä Δ";
    fs::create_directories(plant);
    for (const auto& entry : fs::directory_iterator(fs::path(TESSERA_SOURCE_DIR) / "examples" / "PLANT")) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), plant / entry.path().filename());
    }
    const fs::path empty = folder.makeFolder(u8"Leer ö");
    const fs::path ede = folder.write(
        u8"Gerät ä.csv", "PROJECT_NAME;Plant\nVERSION_OF_REFERENCEFILE;1\n"
                         "TIMESTAMP_OF_LAST_CHANGE;\nAUTHOR_OF_LAST_CHANGE;\n"
                         "VERSION_OF_LAYOUT;2.2\n\n#mandatory;mandatory;mandatory;"
                         "mandatory;mandatory;optional\n# keyname;device obj.-instance;object-name;object-type;"
                         "object-instance;description\nK1;9;Flow;0;1;;\n");
    const fs::path language = folder.write(u8"Sprache ä.lng", "STR17 = \xC2\xB6Ger\xC3\xA4t\xC2\xB6\r\n");
    const auto name = [](const fs::path& path) { return utf8FromPath(path); };
    const std::vector<std::vector<std::string>> commands = {
        {"check", name(plant)},
        {"compile", name(plant)},
        {"dump", name(plant / "bin" / "bank1.bin")},
        {"memory-map", name(plant)},
        {"memory-map", name(plant), "--json"},
        {"report", name(plant)},
        {"export", name(plant), "receive", name(plant / u8"Empfang ä.csv")},
        {"export", name(plant), "all", name(plant / u8"Buch ä.xlsx")},
        {"import", name(plant), name(plant / u8"Buch ä.xlsx")},
        {"import-ede", name(empty), name(ede), "--device", "10.0.0.9"},
        {"texts", "--language", name(language)},
    };
    for (const auto& arguments : commands) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.code, 0) << ::testing::PrintToString(arguments) << ": " << result.err;
    }
    EXPECT_TRUE(fs::exists(plant / u8"Empfang ä.csv"));
    EXPECT_TRUE(fs::exists(empty / "BACnet_Master_Access.xml"));
}

} // namespace
} // namespace tessera::cli
