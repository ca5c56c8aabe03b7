#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "test_folder.h"

namespace tessera {
namespace {

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOneWithoutLeftovers)
{
    TestFolder folder;
    const auto path = folder.path() / "bank1.bin";
    ASSERT_EQ(writeFileAtomically(path, std::string("\x00\x01\xFF", 3)), std::nullopt);
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>(std::string("\x00\x01\xFF", 3)));

    ASSERT_EQ(writeFileAtomically(path, ""), std::nullopt);
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>(""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(AtomicFile, FailedWriteGivesTheReasonAndKeepsTheOldFile)
{
    if (::geteuid() == 0) {
        // root writes into read-only folders; a missing folder fails for everybody.
        TestFolder folder;
        const auto error = writeFileAtomically(folder.path() / "gone" / "x.xml", "new");
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->empty());
        return;
    }
    TestFolder folder;
    const auto path = folder.write("x.xml", "old");
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto error = writeFileAtomically(path, "new");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>("old"));
}

TEST(AtomicFile, ATargetThatIsAFolderIsRefusedAndKept)
{
    TestFolder folder;
    const auto target = folder.makeFolder("bank2.bin");
    folder.write("bank2.bin/keep", "x");
    const auto error = writeFileAtomically(target, "data");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

} // namespace
} // namespace tessera
