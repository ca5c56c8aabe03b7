#include "update/update_device.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "language/string_table.h"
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
    const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER");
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
    const DeviceUpdate update = updateDevice(ConfigurationFiles::in(folder), "/opt/tessera/MASTER");
    EXPECT_EQ(update.outcome, Outcome::NotCompiled);
    EXPECT_FALSE(fs::exists(folder));
    ASSERT_TRUE(update.error.has_value());
    EXPECT_EQ(formatMessage(*update.error, StringTable()),
              "Error! The folder of the configuration no longer exists: " + folder.string());
}

TEST(UpdateDevice, ABankTypeOutsideZeroToTwoIsRefusedAfterTheFilesAreWritten)
{
    TestFolder home;
    home.makeFolder("PLANT/bin");
    const ConfigurationFiles files = ConfigurationFiles::in(home.path() / "PLANT");
    home.write("PLANT/ParGen.xml", "<Par_Gen><BACnet_Master_Type>7</BACnet_Master_Type></Par_Gen>");
    const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER");
    EXPECT_EQ(update.outcome, Outcome::BankTypeInvalid);
    EXPECT_EQ(update.bankType, 7);
    EXPECT_EQ(update.error, Message{{Text::BanksError}});
    EXPECT_EQ(update.filesWritten.size(), 2u);
    EXPECT_FALSE(update.handOver.has_value());
}

TEST(UpdateDevice, AnUnreadableFileStopsBeforeAnythingIsWritten)
{
    TestFolder home;
    const ConfigurationFiles files = ConfigurationFiles::in(home.makeFolder("PLANT"));
    home.write("PLANT/CAN_Receive_Frames.xml", "<Receive_Frames><row");
    const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER");
    EXPECT_EQ(update.outcome, Outcome::NotCompiled);
    ASSERT_TRUE(update.error.has_value());
    EXPECT_EQ(formatMessage(*update.error, StringTable()).rfind(files.canReceive.string() + ": ", 0), 0u);
    EXPECT_FALSE(fs::exists(files.binFolder));
}

TEST(UpdateDevice, ABank2ThatCannotBeReplacedIsNotWrittenAndSaysWhichFileIsNew)
{
    TestFolder home;
    const ConfigurationFiles files = ConfigurationFiles::in(home.makeFolder("PLANT/bin").parent_path());
    const testing::WriteFault fault(testing::WriteFault::failing(WriteStep::Rename, "bank2.bin", EIO));
    const DeviceUpdate update = updateDevice(files, "/opt/tessera/MASTER");
    EXPECT_EQ(update.outcome, Outcome::NotWritten);
    ASSERT_TRUE(update.error.has_value());
    EXPECT_EQ(formatMessage(*update.error, StringTable()),
              "Error! The bank files do not belong together: " + (files.binFolder / "bank1.bin").string() +
                  " is new, " + (files.binFolder / "bank2.bin").string() +
                  " is still the old one, it could not be replaced: Input/output error");
}

} // namespace
} // namespace tessera
