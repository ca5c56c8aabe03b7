#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include "test_folder.h"

namespace tessera {
namespace {

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOneWithoutLeftovers)
{
    TestFolder home;
    // A folder named in any script: Windows reaches it through its wide calls.
    const auto folder = home.makeFolder(u8"Kessel Süd Δ");
    const auto path = folder / "bank1.bin";
    ASSERT_TRUE(writeFileAtomically(path, std::string("\x00\x01\xFF", 3)).ok());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>(std::string("\x00\x01\xFF", 3)));

    ASSERT_TRUE(writeFileAtomically(path, "").ok());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>(""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(AtomicFile, FailedWriteGivesTheReasonAndKeepsTheOldFile)
{
    if (!readOnlyFoldersRefuseWrites()) {
        // A missing folder fails for everybody.
        TestFolder folder;
        const IoResult error = writeFileAtomically(folder.path() / "gone" / "x.xml", "new");
        ASSERT_FALSE(error.ok());
        EXPECT_FALSE(error.error().reason.empty());
        return;
    }
    TestFolder folder;
    const auto path = folder.write("x.xml", "old");
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const IoResult error = writeFileAtomically(path, "new");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    ASSERT_FALSE(error.ok());
    EXPECT_FALSE(error.error().reason.empty());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>("old"));
}

TEST(AtomicFile, ATargetThatIsAFolderIsRefusedAndKept)
{
    TestFolder folder;
    const auto target = folder.makeFolder("bank2.bin");
    folder.write("bank2.bin/keep", "x");
    const IoResult error = writeFileAtomically(target, "data");
    ASSERT_FALSE(error.ok());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace tessera
