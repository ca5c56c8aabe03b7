#include "core/base/command_line.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(CommandLine, SplitsKeepingQuotedPartsWhole)
{
    EXPECT_EQ(splitCommandLine(R"(192.168.2.205 1 "C:\My Folder\sim31840.sim"  "x y"z "")"),
              (std::vector<std::string>{"192.168.2.205", "1", R"(C:\My Folder\sim31840.sim)", "x yz", ""}));
    EXPECT_TRUE(splitCommandLine("   ").empty());
}

} // namespace
} // namespace tessera
