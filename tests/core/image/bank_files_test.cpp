#include <gtest/gtest.h>

#include <cerrno>
#include <set>

#include "core/base/atomic_file.h"
#include "core/configuration/configuration_lock.h"
#include "core/language/string_table.h"
#include "image_test_support.h"
#include "write_fault.h"

namespace tessera::testing {
namespace {

namespace fs = std::filesystem;

// A configuration whose banks were written once with 4 requests, now holding 1.
class BankFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::vector<Attributes> four(4, {{"IP_Address_Slave_ID", "1.2.3.4"}});
        folder_.write("BACnet_Master_Access.xml", accessXml(four, {}));
        ASSERT_TRUE(saveBanks(compileBanks(files_), files_).ok());
        oldBank1_ = bytes("bank1.bin");
        oldBank2_ = bytes("bank2.bin");
        ASSERT_EQ(oldBank2_.size(), 4 * 48u);
        folder_.write("BACnet_Master_Access.xml", accessXml({{{"IP_Address_Slave_ID", "1.2.3.4"}}}, {}));
        result_ = compileBanks(files_);
    }

    std::string bytes(const char* bank) const { return readWholeFile(files_.binFolder / bank).value_or("<missing>"); }

    std::set<std::string> binNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(files_.binFolder))
            names.insert(entry.path().filename().string());
        return names;
    }

    void expectOldPair() const
    {
        EXPECT_TRUE(bytes("bank1.bin") == oldBank1_) << "bank1.bin was replaced";
        EXPECT_TRUE(bytes("bank2.bin") == oldBank2_) << "bank2.bin was replaced";
    }

    TestFolder folder_;
    ConfigurationFiles files_ = ConfigurationFiles::in(folder_.path());
    std::string oldBank1_, oldBank2_;
    CompileResult result_;
};

TEST_F(BankFiles, AFullDiskWhileBank2IsWrittenLeavesTheOldPair)
{
    // bank1.bin replaced alone would count 1 request while bank2.bin holds 4.
    for (const WriteStep step : {WriteStep::CreateTemporary, WriteStep::WriteTemporary, WriteStep::SyncTemporary}) {
        const WriteFault full(WriteFault::failing(step, "bank2.bin", ENOSPC));
        const auto saved = saveBanks(result_, files_);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error(), (IoError{files_.binFolder / "bank2.bin", "No space left on device", {}}));
        expectOldPair();
        EXPECT_EQ(binNames(), (std::set<std::string>{"bank1.bin", "bank2.bin"}));
    }
}

TEST_F(BankFiles, AProcessKilledWhileBank2IsWrittenLeavesTheOldPairAndTheNextWriteTidiesUp)
{
    {
        const WriteFault kill(WriteFault::killing(WriteStep::WriteTemporary, "bank2.bin"));
        EXPECT_THROW((void)saveBanks(result_, files_), SimulatedKill);
    }
    expectOldPair();
    EXPECT_EQ(binNames().size(), 4u) << "both temporary files stay, as after a kill";

    ASSERT_TRUE(saveBanks(result_, files_).ok());
    EXPECT_EQ(bytes("bank2.bin").size(), 48u);
    EXPECT_TRUE(bytes("bank1.bin") == std::string(result_.bank1.begin(), result_.bank1.end()));
    EXPECT_EQ(binNames(), (std::set<std::string>{"bank1.bin", "bank2.bin"}));
}

TEST_F(BankFiles, ABank2ThatCannotReplaceTheOldOneIsReportedWithWhichFileIsNew)
{
    const WriteFault fault(WriteFault::failing(WriteStep::Rename, "bank2.bin", EIO));
    const auto saved = saveBanks(result_, files_);
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.bank1Replaced);
    EXPECT_EQ(bytes("bank2.bin"), oldBank2_);
    EXPECT_EQ(binNames(), (std::set<std::string>{"bank1.bin", "bank2.bin"}));
    EXPECT_EQ(formatMessage(saveFailureMessage(saved), StringTable()),
              "Error! The bank files do not belong together: " + (files_.binFolder / "bank1.bin").string() +
                  " is new, " + (files_.binFolder / "bank2.bin").string() +
                  " is still the old one, it could not be replaced: Input/output error");
}

// Killed between the renames, the old Update Device left bank1.bin new
// beside the old bank2.bin. Wherever it stops now the pair on disk is the old
// one, or one the next program that takes the configuration completes.
TEST_F(BankFiles, AKillBetweenTheRenamesLeavesAPairTheNextWriterCompletes)
{
    const std::string newBank1(result_.bank1.begin(), result_.bank1.end());
    const std::string newBank2(result_.bank2.begin(), result_.bank2.end());
    const struct {
        WriteStep step;
        const char* file;
        bool onDiskNew1, onDiskNew2, completed;
    } kills[] = {
        {WriteStep::SwitchJournal, ".tessera.switch", false, false, false},
        {WriteStep::Rename, "bank1.bin", false, false, true},
        {WriteStep::Rename, "bank2.bin", true, false, true},
        {WriteStep::EndSwitch, ".tessera.switch", true, true, true},
    };
    for (const auto& kill : kills) {
        SCOPED_TRACE(std::string("killed at step ") + std::to_string(static_cast<int>(kill.step)) + " of " + kill.file);
        // The old pair of four requests on disk again.
        const std::vector<Attributes> four(4, {{"IP_Address_Slave_ID", "1.2.3.4"}});
        folder_.write("BACnet_Master_Access.xml", accessXml(four, {}));
        ASSERT_TRUE(saveBanks(compileBanks(files_), files_).ok());
        {
            const WriteFault stop(WriteFault::killing(kill.step, kill.file));
            EXPECT_THROW((void)saveBanks(result_, files_), SimulatedKill);
        }
        EXPECT_EQ(bytes("bank1.bin") == newBank1, kill.onDiskNew1);
        EXPECT_EQ(bytes("bank2.bin") == newBank2, kill.onDiskNew2);
        {
            const ConfigurationLock next = lockConfiguration(folder_.path());
            ASSERT_TRUE(next.held());
        }
        if (kill.completed) {
            EXPECT_TRUE(bytes("bank1.bin") == newBank1 && bytes("bank2.bin") == newBank2) << "the new pair";
        } else {
            expectOldPair();
        }
        EXPECT_FALSE(fs::exists(files_.binFolder / kSwitchJournalName));
    }
}

} // namespace
} // namespace tessera::testing
