#include "core/base/folder_lock.h"

#include <gtest/gtest.h>

#include <chrono>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/base/atomic_file.h"
#include "core/platform/platform_files.h"
#include "test_folder.h"

namespace tessera {
namespace {

using namespace std::chrono_literals;

TEST(FolderLock, ASecondWriterWaitsThenIsToldWhoHoldsTheLock)
{
    TestFolder folder;
    setLockHolderName("tessera-cli import-ede");
    FolderLock first = lockFolder(folder.path(), 0ms);
    setLockHolderName("tessera");
    ASSERT_TRUE(first.held());

    const auto start = std::chrono::steady_clock::now();
    const FolderLock second = lockFolder(folder.path(), 100ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
    ASSERT_EQ(second.outcome(), FolderLock::Outcome::Busy);
    EXPECT_EQ(second.holder().program, "tessera-cli import-ede");
    EXPECT_EQ(second.holder().process, platform::currentProcessId());

    first.release();
    EXPECT_TRUE(lockFolder(folder.path(), 0ms).held());
    // A folder that is gone takes no lock file: the system's reason.
    const FolderLock gone = lockFolder(folder.path() / "gone", 0ms);
    ASSERT_EQ(gone.outcome(), FolderLock::Outcome::Failed);
    EXPECT_EQ(gone.error()->file, folder.path() / "gone" / kLockFileName);
}

#ifndef _WIN32
// A writer killed while it holds the lock leaves no lock behind: the next one
// goes ahead at once, and the file names the dead one no more than as text.
TEST(FolderLock, TheLockEndsWithAKilledHolder)
{
    TestFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        FolderLock lock = lockFolder(folder.path(), 0ms);
        const char held = lock.held() ? '1' : '0';
        (void)::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, '1');
    EXPECT_EQ(lockFolder(folder.path(), 0ms).outcome(), FolderLock::Outcome::Busy);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(lockFolder(folder.path(), 0ms).held());
    ::close(ready[0]);
    ::close(ready[1]);
}
#endif

} // namespace
} // namespace tessera
