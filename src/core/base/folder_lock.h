#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/io_error.h"

namespace tessera::platform {
class FileLock;
}

namespace tessera {

// The file in a folder whose system lock its writers take. It stays in the
// folder: only the lock on it counts, and the system drops that when the
// holder ends, also when it is killed.
inline constexpr std::string_view kLockFileName = ".tessera.lock";

// How long a writer waits for another one to finish: the writes of a
// configuration take milliseconds, so a longer wait means the other program
// is stuck or slow, and the user is told who it is.
inline constexpr std::chrono::milliseconds kWriterWait{5000};

// The name this program gives itself in the lock files it holds, such as
// "tessera-cli import-ede"; "tessera" until it is set.
void setLockHolderName(std::string name);

// Who holds a folder's lock, as the lock file names it.
struct LockHolder {
    // Empty when the file names nobody (a holder that has not written it yet).
    std::string program;
    std::uint64_t process = 0;
};

// The lock of a folder's writers, held until this ends or release().
class FolderLock {
public:
    enum class Outcome { Held, Busy, Failed };

    FolderLock();
    ~FolderLock();
    FolderLock(FolderLock&&) noexcept;
    FolderLock& operator=(FolderLock&&) noexcept;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    // Busy: the other writer.
    const LockHolder& holder() const { return holder_; }
    // Failed: the lock file and the system's reason.
    const std::optional<IoError>& error() const { return error_; }
    void release();

private:
    friend FolderLock lockFolder(const std::filesystem::path& folder, std::chrono::milliseconds wait);

    Outcome outcome_ = Outcome::Failed;
    LockHolder holder_;
    std::optional<IoError> error_;
    std::unique_ptr<platform::FileLock> lock_;
};

// Takes the lock of folder's writers, waiting up to wait while another
// program holds it; a lock file that cannot be made (a folder without write
// permission) fails with the system's reason.
FolderLock lockFolder(const std::filesystem::path& folder, std::chrono::milliseconds wait = kWriterWait);

// Tests only: the wait of every lockFolder call that asks for kWriterWait.
void setWriterWaitForTests(std::chrono::milliseconds wait);

} // namespace tessera
