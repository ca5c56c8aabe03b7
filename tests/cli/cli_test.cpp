#include "cli_run.h"

#include <gtest/gtest.h>

#include <sstream>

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

} // namespace
} // namespace tessera::cli
