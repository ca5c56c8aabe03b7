// Every file the program writes, against the faults a technician's disk can
// have: the old file stays as it was, the caller gets the system's reason,
// and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "core/bacnet/request_file.h"
#include "core/base/atomic_file.h"
#include "core/can/frame_file.h"
#include "core/can/frame_tables.h"
#include "core/image/bank_compiler.h"
#include "core/session/settings_file.h"
#include "core/settings/par_gen_file.h"
#include "core/tables/configuration_files.h"
#include "test_folder.h"
#include "unprivileged_user.h"
#include "write_fault.h"

namespace tessera {
namespace {

struct Writer {
    const char* name;
    // The file inside a configuration folder.
    const char* relativePath;
    std::function<IoResult(const std::filesystem::path& folder)> write;
};

CompileResult compiledBanks()
{
    CompileResult result;
    result.bankType = 0;
    result.bank1.assign(kBank1Size, 0x5A);
    result.bank2.assign(48, 0xA5);
    return result;
}

const Writer kWriters[] = {
    {"ParGen", "ParGen.xml", [](const auto& folder) { return saveParGen(folder / "ParGen.xml", ParGen{}); }},
    {"BACnet access", "BACnet_Master_Access.xml",
     [](const auto& folder) {
         const RequestTablesLoad reset = loadRequestTables(folder / "none.xml");
         return saveRequestTables(folder / "BACnet_Master_Access.xml", 0, reset.read, reset.write);
     }},
    {"CAN receive", "CAN_Receive_Frames.xml",
     [](const auto& folder) {
         return saveFrameTable(folder / "CAN_Receive_Frames.xml", StoredTable::CanReceive,
                               loadFrameTable(folder / "none.xml", StoredTable::CanReceive).table);
     }},
    {"CAN transmit", "CAN_Send_Frames.xml",
     [](const auto& folder) {
         return saveFrameTable(folder / "CAN_Send_Frames.xml", StoredTable::CanTransmit,
                               loadFrameTable(folder / "none.xml", StoredTable::CanTransmit).table);
     }},
    {"remembered settings", "Tessera.xml",
     [](const auto& folder) { return writeSettingsFile(folder / "Tessera.xml", defaultSettings()); }},
    {"bank 1", "bin/bank1.bin",
     [](const auto& folder) { return saveBanks(compiledBanks(), ConfigurationFiles::in(folder)); }},
    {"bank 2", "bin/bank2.bin",
     [](const auto& folder) { return saveBanks(compiledBanks(), ConfigurationFiles::in(folder)); }},
};

// Temporary files of a write left in the folder.
int leftovers(const std::filesystem::path& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().extension() == ".tmp" ? 1 : 0;
    }
    return count;
}

#ifndef _WIN32
// A full disk for this process, as the kernel reports it: writes beyond a few
// bytes fail with EFBIG (instead of the signal) until the limit is lifted.
class FullDisk {
public:
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

#endif

TEST(WriterFaults, EveryWriterWritesIntoAFreshFolder)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        ASSERT_TRUE(writer.write(folder.path()).ok());
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / writer.relativePath));
    }
}

TEST(WriterFaults, AFailureAtAnyStepKeepsTheOldFileAndGivesTheReason)
{
    const struct {
        WriteStep step;
        int error;
    } faults[] = {{WriteStep::CreateTemporary, EACCES},
                  {WriteStep::WriteTemporary, ENOSPC},
                  {WriteStep::SyncTemporary, EIO},
                  {WriteStep::Rename, EBUSY}};
    for (const Writer& writer : kWriters) {
        for (const auto& fault : faults) {
            SCOPED_TRACE(std::string(writer.name) + ", step " + std::to_string(static_cast<int>(fault.step)));
            const TestFolder folder;
            const auto file = folder.write(writer.relativePath, "old");
            IoResult written;
            {
                const testing::WriteFault injected(
                    testing::WriteFault::failing(fault.step, file.filename().string(), fault.error));
                written = writer.write(folder.path());
            }
            ASSERT_FALSE(written.ok());
            EXPECT_EQ(written.error().file, file);
            EXPECT_EQ(written.error().reason, std::generic_category().message(fault.error));
            EXPECT_EQ(readWholeFile(file), std::optional<std::string>("old"));
            EXPECT_EQ(leftovers(file.parent_path()), 0);
        }
    }
}

#ifndef _WIN32
TEST(WriterFaults, AFullDiskKeepsTheOldFileAndGivesTheReason)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        const auto file = folder.write(writer.relativePath, "old");

        IoResult written;
        {
            const FullDisk full;
            written = writer.write(folder.path());
        }
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().reason, std::generic_category().message(EFBIG));
        EXPECT_EQ(readWholeFile(file), std::optional<std::string>("old"));
        EXPECT_EQ(leftovers(file.parent_path()), 0);
    }
}

#endif

TEST(WriterFaults, AFolderInThePlaceOfTheFileIsKept)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        const auto target = folder.makeFolder(writer.relativePath);
        folder.write(std::filesystem::path(writer.relativePath) / "keep", "x");

        const IoResult written = writer.write(folder.path());
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().file, target);
        EXPECT_FALSE(written.error().reason.empty());
        EXPECT_EQ(readWholeFile(target / "keep"), std::optional<std::string>("x"));
        EXPECT_EQ(leftovers(target.parent_path()), 0);
    }
}

TEST(WriterFaults, AFolderDeletedFromOutsideIsNotMadeAgain)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        const auto gone = folder.path() / "gone";
        const IoResult written = writer.write(gone);
        ASSERT_FALSE(written.ok());
        EXPECT_FALSE(written.error().reason.empty());
        EXPECT_FALSE(std::filesystem::exists(gone));
    }
}

// Root writes into read-only folders, and CI runs as root: the case runs as a
// user without privileges, so it runs there too.
TEST(WriterFaults, AReadOnlyFolderKeepsTheOldFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no write permission of folders";
#endif
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        const auto file = folder.write(writer.relativePath, "old");
        const std::string found = asUnprivilegedUser(folder.path(), [&] {
            std::filesystem::permissions(file.parent_path(),
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            const IoResult written = writer.write(folder.path());
            std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
            if (written.ok()) return std::string("written");
            if (written.error().reason.empty()) return std::string("no reason");
            if (readWholeFile(file) != std::optional<std::string>("old")) return std::string("the old file changed");
            return std::string();
        });
        EXPECT_EQ(found, "");
    }
}

// A read-only file (mode 444) was replaced by every writer on Linux, where
// Windows refuses its read-only attribute: refused like a read-only folder,
// with the system's reason, before anything is written.
TEST(WriterFaults, AReadOnlyFileIsKeptWithTheSystemsReason)
{
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        const auto file = folder.write(writer.relativePath, "old");
        const std::string found = asUnprivilegedUser(folder.path(), [&] {
            using std::filesystem::perms;
            std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
            const IoResult written = writer.write(folder.path());
            std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
            if (written.ok()) return std::string("written");
            std::string wrong;
            if (written.error().file != file) wrong += "names " + written.error().file.string() + "; ";
#ifndef _WIN32
            if (written.error().reason != std::generic_category().message(EACCES)) {
                wrong += "reason " + written.error().reason + "; ";
            }
#endif
            if (readWholeFile(file) != std::optional<std::string>("old")) wrong += "the old file changed; ";
            if (leftovers(file.parent_path()) != 0) wrong += "a temporary file is left; ";
            return wrong;
        });
        EXPECT_EQ(found, "");
    }
}

// A folder copied from Windows spells the files BACNET_MASTER_ACCESS.XML:
// every writer used to write a second file beside it, which no reader then
// took. It replaces the file under the name it has; two spellings are
// refused, naming both, and both are kept.
TEST(WriterFaults, EveryWriterReplacesItsFileInAnotherLetterCaseUnderThatName)
{
    const auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        const auto copied = folder.write(upper(writer.relativePath), "old");
        ASSERT_TRUE(writer.write(folder.path()).ok());
        EXPECT_NE(readWholeFile(copied), std::optional<std::string>("old"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(copied.parent_path()), {}),
                  std::string_view(writer.relativePath).starts_with("bin/") ? 2 : 1);
    }
#ifndef _WIN32
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const TestFolder folder;
        const auto copied = folder.write(upper(writer.relativePath), "copied");
        const auto own = folder.write(writer.relativePath, "own");
        const IoResult written = writer.write(folder.path());
        ASSERT_FALSE(written.ok());
        // The bank files clash in their folder already: BIN and bin.
        const std::string name = std::filesystem::path(writer.relativePath).begin()->string();
        EXPECT_NE(written.error().reason.find(upper(name) + " and " + name), std::string::npos)
            << written.error().reason;
        EXPECT_EQ(readWholeFile(copied), std::optional<std::string>("copied"));
        EXPECT_EQ(readWholeFile(own), std::optional<std::string>("own"));
    }
#endif
}

} // namespace
} // namespace tessera
