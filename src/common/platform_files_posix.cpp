#include "common/platform_files.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tessera::platform {
namespace {

std::string systemReason(int error)
{
    return std::generic_category().message(error);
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

} // namespace

NewFile::NewFile(const std::filesystem::path& file)
{
    handle_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    syncFolder(to.parent_path());
    return std::nullopt;
}

bool isHidden(const std::filesystem::directory_entry& entry)
{
    return entry.path().filename().native().starts_with('.');
}

} // namespace tessera::platform
