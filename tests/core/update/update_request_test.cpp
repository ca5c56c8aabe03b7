#include "core/update/update_request.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/language/string_table.h"

namespace tessera {
namespace {

using Arguments = std::vector<std::string>;

// The folders in each system's own spelling.
#ifdef _WIN32
const std::string kHome = R"(C:\Program Files\Tessera)";
const std::string kProgram = R"(C:\Program Files\Tessera\TCP_31840_Update.exe)";
#else
const std::string kHome = "/opt/tessera";
const std::string kProgram = "/opt/tessera/TCP_31840_Update";
#endif

std::string inHome(std::string_view relative)
{
    std::string path = kHome + '/' + std::string(relative);
    std::replace(path.begin(), path.end(), '/', char(std::filesystem::path::preferred_separator));
    return path;
}

// The two quoted paths at the end of every command line.
const std::string kQuotedPaths = " \"" + inHome("MASTER/sim31840.sim") + "\" \"" + inHome("PROJECTS/PLANT/bin") + "\"";

UpdateRequest request(std::array<std::string, 4> octets, bool fw, bool fr, bool pw, bool pr, int bankType)
{
    UpdateRequest r;
    r.octets = std::move(octets);
    r.writeFirmware = fw;
    r.readFirmware = fr;
    r.writeConfiguration = pw;
    r.readConfiguration = pr;
    r.bankType = bankType;
    r.masterDir = inHome("MASTER");
    r.confDir = inHome("PROJECTS/PLANT");
    return r;
}

TEST(UpdateRequest, CommandLineOfTheUpdateProgram)
{
    const struct {
        const char* name;
        UpdateRequest request;
        std::string line;
    } cases[] = {
        {"all four operations, BACnet/IP banks", request({"192", "168", "0", "10"}, true, true, true, true, 0),
         "192.168.0.10 2007 FW FR PW PR 0" + kQuotedPaths},
        {"all boxes unchecked", request({"192", "168", "0", "10"}, false, false, false, false, 0),
         "192.168.0.10 2007 NO NO NO NO 0" + kQuotedPaths},
        {"MS/TP banks, configuration only", request({"10", "0", "0", "7"}, false, false, true, false, 1),
         "10.0.0.7 2007 NO NO PW NO 1" + kQuotedPaths},
        {"octets as typed", request({"010", "0", "00", "7"}, true, false, true, false, 2),
         "010.0.00.7 2007 FW NO PW NO 2" + kQuotedPaths},
    };
    for (const auto& c : cases) EXPECT_EQ(updateCommandLine(c.request), c.line) << c.name;
}

TEST(UpdateRequest, FoldersWithBlanksReachTheProgramAsOneArgumentEach)
{
    UpdateRequest r = request({"192", "168", "2", "205"}, true, false, true, false, 1);
    r.masterDir = inHome("MASTER");
    r.confDir = inHome("PROJECTS/Plant North");
    EXPECT_EQ(updateArguments(r), (Arguments{"192.168.2.205", "2007", "FW", "NO", "PW", "NO", "1",
                                             inHome("MASTER/sim31840.sim"), inHome("PROJECTS/Plant North/bin")}));
    EXPECT_TRUE(updateArgumentsIntact(r));

    // A quote in a folder name would end the quoted path early; a blank in an
    // octet would split the address.
    UpdateRequest quoted = r;
    quoted.confDir = inHome("PROJECTS/Plant \"North\" 2");
    EXPECT_FALSE(updateArgumentsIntact(quoted));
    UpdateRequest blank = r;
    blank.octets[3] = "205 1";
    EXPECT_FALSE(updateArgumentsIntact(blank));

    // The update is refused, naming the text that would split.
    EXPECT_FALSE(updateRefusal(r).has_value());
    ASSERT_TRUE(updateRefusal(quoted).has_value());
    EXPECT_EQ(formatMessage(*updateRefusal(quoted), StringTable()),
              "Error! This text would not reach the update program as one argument (double quotes cannot be "
              "passed): " +
                  inHome("PROJECTS/Plant \"North\" 2/bin"));
    EXPECT_EQ(firstSplitArgument(blank), "192.168.2.205 1");
}

TEST(UpdateRequest, TheProgramSitsBesideTheExecutableAndTheWaitSaysAfter150SecondsThatItStillRuns)
{
    EXPECT_EQ(updateProgramPath(kHome), std::filesystem::path(kProgram));
    const UpdateRequest r = request({"10", "0", "0", "7"}, true, true, true, true, 0);
    const ProgramRun run = updateProgramRun(kHome, r);
    EXPECT_EQ(run.program, kProgram);
    EXPECT_EQ(run.arguments, updateArguments(r));
    // Windows hands this line over as it stands.
    EXPECT_EQ(run.commandLine, "10.0.0.7 2007 FW FR PW PR 0" + kQuotedPaths);
    EXPECT_FALSE(run.hidden);
    EXPECT_EQ(run.cap, std::chrono::milliseconds(150000));
    EXPECT_EQ(formatMessage(updateProgramNotStarted(run.program, "No such file or directory"), StringTable()),
              "Error! The update program could not be started: " + kProgram + ": No such file or directory");
}

} // namespace
} // namespace tessera
