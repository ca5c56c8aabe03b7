#include "core/platform/platform_files.h"

#include <cerrno>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera::platform {
namespace {

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

std::filesystem::file_type typeOfMode(mode_t mode)
{
    using std::filesystem::file_type;
    if (S_ISREG(mode)) return file_type::regular;
    if (S_ISDIR(mode)) return file_type::directory;
    if (S_ISFIFO(mode)) return file_type::fifo;
    if (S_ISSOCK(mode)) return file_type::socket;
    if (S_ISCHR(mode)) return file_type::character;
    if (S_ISBLK(mode)) return file_type::block;
    return file_type::unknown;
}

} // namespace

FileToRead::FileToRead(const std::filesystem::path& file)
{
    // The type is looked at before the file is opened: opening a FIFO for
    // reading waits for a writer, and a device may stream for ever.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(file.c_str(), &link) == 0) {
            state_ = State::LinkToNothing;
        } else {
            state_ = error == ENOENT ? State::Missing : State::Failed;
            reason_ = systemReason(error);
        }
        return;
    }
    // False, with what it is instead, for anything but a regular file.
    const auto regular = [this](const struct stat& status) {
        type_ = typeOfMode(status.st_mode);
        if (type_ == std::filesystem::file_type::regular) return true;
        state_ = State::NotRegular;
        return false;
    };
    if (!regular(info)) return;
    // Non-blocking, and checked once more once open: the name may have been
    // given to a FIFO in between.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason_ = systemReason(errno);
        return;
    }
    handle_ = fd;
    if (::fstat(fd, &info) != 0) {
        reason_ = systemReason(errno);
        return;
    }
    if (!regular(info)) return;
    state_ = State::Open;
    size_ = static_cast<std::uintmax_t>(info.st_size);
}

FileToRead::~FileToRead()
{
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::optional<std::size_t> FileToRead::read(char* data, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), data, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) break;
    }
    reason_ = systemReason(errno);
    return std::nullopt;
}

NewFile::NewFile(const std::filesystem::path& file, const std::filesystem::path& modeOf)
{
    // The umask narrows this further; keepAttributes gives the exact bits.
    mode_t mode = 0666;
    if (struct stat info{}; !modeOf.empty()) {
        if (::stat(modeOf.c_str(), &info) == 0) {
            mode = info.st_mode & 0777;
        } else if (errno != ENOENT) {
            // A file whose bits cannot be read: none for the others.
            mode = 0600;
        }
    }
    handle_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (handle_ < 0) {
        handle_ = kClosed;
        reason_ = systemReason(errno);
    }
}

NewFile::~NewFile()
{
    if (handle_ != kClosed) ::close(static_cast<int>(handle_));
}

std::optional<std::string> NewFile::write(std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(static_cast<int>(handle_), data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return systemReason(errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

std::optional<std::string> NewFile::flushToDisk()
{
    if (::fsync(static_cast<int>(handle_)) != 0) return systemReason(errno);
    return std::nullopt;
}

std::optional<std::string> NewFile::close()
{
    const int result = ::close(static_cast<int>(handle_));
    handle_ = kClosed;
    if (result != 0) return systemReason(errno);
    return std::nullopt;
}

std::optional<std::string> replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) return systemReason(errno);
    return std::nullopt;
}

std::optional<std::string> keepAttributes(const std::filesystem::path& old, const std::filesystem::path& fresh)
{
    struct stat info {};
    if (::stat(old.c_str(), &info) != 0) return systemReason(errno);
    // The permission bits, not set-user-ID and the like.
    if (::chmod(fresh.c_str(), info.st_mode & 0777) != 0) return systemReason(errno);
    return std::nullopt;
}

std::optional<std::string> writeRefusal(const std::filesystem::path& file)
{
    // The kernel's own judgement for this process's user: the permission
    // bits, access lists, a read-only mount, the immutable flag.
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return systemReason(errno);
    return std::nullopt;
}

FileLock::FileLock(const std::filesystem::path& file)
{
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A lock file that another user made, or made read-only, still locks.
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason_ = systemReason(errno);
        return;
    }
    handle_ = fd;
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::Busy;
    } else {
        reason_ = systemReason(errno);
    }
}

FileLock::~FileLock()
{
    // Closing the file drops the lock.
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::optional<std::string> FileLock::describe(std::string_view text)
{
    const int fd = static_cast<int>(handle_);
    if (::ftruncate(fd, 0) != 0) return systemReason(errno);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            return systemReason(errno);
        }
        done += static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

std::uint64_t currentProcessId()
{
    return static_cast<std::uint64_t>(::getpid());
}

bool processRunning(std::uint64_t id)
{
    if (id == 0 || id > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return false;
    // EPERM: it runs, under another user.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

// The folder's entry of a renamed file reaches the disk only when the folder
// itself is synced. Some file systems cannot sync a folder; the rename stands
// all the same, so this is done where it can be.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string narrowTemporaryFolder()
{
    // Narrow names are the system's own here: the library finds TMPDIR itself.
    return {};
}

std::optional<std::string> narrowName(const std::filesystem::path& existing)
{
    return existing.string();
}

bool isHidden(const std::filesystem::directory_entry& entry)
{
    return entry.path().filename().native().starts_with('.');
}

} // namespace tessera::platform
