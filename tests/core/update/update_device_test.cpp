#include "core/update/update_device.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/base/folder_lock.h"
#include "core/language/string_table.h"
#include "core/platform/platform_files.h"
#include "test_folder.h"
#include "write_fault.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using Outcome = DeviceUpdate::Outcome;

TEST(UpdateDevice, ReadyWithBothBankFilesWritten)
{
    TestFolder home;
    home.makeFolder("PROJECTS/PLANT/bin");
    const ConfigurationFiles files = ConfigurationFiles::in(home.path() / "PROJECTS" / "PLANT");
    const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER", StringTable());
    EXPECT_EQ(update.outcome, Outcome::Ready);
    EXPECT_EQ(update.bankType, 0);
    EXPECT_EQ(update.filesWritten,
              (std::vector<fs::path>{files.binFolder / "bank1.bin", files.binFolder / "bank2.bin"}));
    EXPECT_FALSE(update.error.has_value());
    EXPECT_EQ(fs::file_size(files.binFolder / "bank1.bin"), 34816u);
    // The update window receives the banks' type and folders.
    ASSERT_TRUE(update.handOver.has_value());
    EXPECT_EQ(update.handOver->bankType, 0);
    EXPECT_EQ(update.handOver->masterDir, fs::path("/opt/tessera/MASTER"));
    EXPECT_EQ(update.handOver->confDir, files.folder);
}

TEST(UpdateDevice, AConfigurationFolderDeletedFromOutsideIsReportedAndNotRecreated)
{
    TestFolder home;
    const fs::path folder = home.path() / "PROJECTS" / "PLANT";
    const DeviceUpdate update = updateDevice(ConfigurationFiles::in(folder), "/opt/tessera/MASTER", StringTable());
    EXPECT_EQ(update.outcome, Outcome::NotCompiled);
    EXPECT_FALSE(fs::exists(folder));
    ASSERT_TRUE(update.error.has_value());
    EXPECT_EQ(formatMessage(*update.error, StringTable()),
              "Error! The folder of the configuration no longer exists: " + folder.string());
}

// Two compiles at once (Update Device beside tessera-cli compile) mixed the
// pairs they wrote: while another program writes the configuration nothing
// is compiled, and the message names that program.
TEST(UpdateDevice, WhileAnotherProgramWritesTheConfigurationNothingIsWrittenAndItIsNamed)
{
    TestFolder home;
    const ConfigurationFiles files = ConfigurationFiles::in(home.makeFolder("PLANT"));
    setLockHolderName("tessera-cli import-ede");
    FolderLock other = lockFolder(files.folder, std::chrono::milliseconds(0));
    setLockHolderName("tessera");
    ASSERT_TRUE(other.held());
    setWriterWaitForTests(std::chrono::milliseconds(50));
    const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER", StringTable());
    setWriterWaitForTests(kWriterWait);
    EXPECT_EQ(update.outcome, Outcome::NotCompiled);
    EXPECT_FALSE(fs::exists(files.binFolder));
    ASSERT_TRUE(update.error.has_value());
    EXPECT_EQ(formatMessage(*update.error, StringTable()),
              "Error! Another program is writing this configuration: tessera-cli import-ede (process " +
                  std::to_string(platform::currentProcessId()) +
                  "). Nothing was written: try again when it has finished.");
    other.release();
    EXPECT_EQ(updateDevice(files, "/opt/tessera/MASTER", StringTable()).outcome, Outcome::Ready);
}

// The checks of the windows run first: what they would refuse, or a file
// with more rows than they show, is neither compiled nor written.
TEST(UpdateDevice, TheStoredChecksStopItBeforeAnythingIsWritten)
{
    std::string receiveRows;
    for (int i = 0; i < 513; ++i) receiveRows += "<row COBID=\"1\" Dim=\"1\"/>";
    const struct {
        const char* name;
        const char* file;
        std::string xml;
        std::string problems;
    } cases[] = {
        {"a bank type the compiler refuses", "ParGen.xml",
         "<Par_Gen><BACnet_Master_Type>7</BACnet_Master_Type></Par_Gen>",
         "\nParGen.xml: Error BACnet!! BACnet type must be between 0 and 2, the file holds 7"},
        {"a frame the check took as enabled and the compiler leaves out", "CAN_Send_Frames.xml",
         "<Transmit_Frames><row Enable=\"y\" COBID=\"1\" Dim=\"1\" OnChange=\"Y\"/></Transmit_Frames>",
         "\nCAN_Send_Frames.xml: Error row 1!! Enable is neither ticked nor cleared: tick or clear it"},
        {"more rows than the window shows", "CAN_Receive_Frames.xml",
         "<Receive_Frames>" + receiveRows + "</Receive_Frames>",
         "\nCAN_Receive_Frames.xml: 1 row of the file beyond the table's 512 was not loaded; OK stores only the rows "
         "shown."},
        {"a file that cannot be read", "CAN_Receive_Frames.xml", "<Receive_Frames><row", "\nCAN_Receive_Frames.xml: "},
    };
    for (const auto& c : cases) {
        TestFolder home;
        const ConfigurationFiles files = ConfigurationFiles::in(home.makeFolder("PLANT/bin").parent_path());
        home.write(std::string("PLANT/") + c.file, c.xml);
        const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER", StringTable());
        EXPECT_EQ(update.outcome, Outcome::Refused) << c.name;
        EXPECT_FALSE(update.compiled()) << c.name;
        ASSERT_TRUE(update.error.has_value()) << c.name;
        const std::string message = formatMessage(*update.error, StringTable());
        const std::string heading = "The configuration does not pass the checks of its windows, so nothing was "
                                    "compiled or sent to the converter. Correct these values in their steps, then "
                                    "choose Update Device again:";
        EXPECT_EQ(message.substr(0, heading.size() + c.problems.size()), heading + c.problems) << c.name;
        EXPECT_FALSE(fs::exists(files.binFolder / "bank1.bin")) << c.name;
        EXPECT_FALSE(update.handOver.has_value()) << c.name;
    }
}

TEST(UpdateDevice, ABank2ThatCannotBeReplacedIsNotWrittenAndSaysWhichFileIsNew)
{
    TestFolder home;
    const ConfigurationFiles files = ConfigurationFiles::in(home.makeFolder("PLANT/bin").parent_path());
    const testing::WriteFault fault(testing::WriteFault::failing(WriteStep::Rename, "bank2.bin", EIO));
    const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER", StringTable());
    EXPECT_EQ(update.outcome, Outcome::NotWritten);
    ASSERT_TRUE(update.error.has_value());
    EXPECT_EQ(formatMessage(*update.error, StringTable()),
              "Error! The bank files do not belong together: " + (files.binFolder / "bank1.bin").string() +
                  " is new, " + (files.binFolder / "bank2.bin").string() +
                  " is still the old one, it could not be replaced: Input/output error");
}

} // namespace
} // namespace tessera
