#include "common/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/paths.h"
#include "common/platform_files.h"

namespace tessera {
namespace {

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

WriteFaultHook& writeFaultHook()
{
    static WriteFaultHook hook;
    return hook;
}

// The errno a test's hook wants this step to fail with; 0 to let it run.
int injectedFault(WriteStep step, const std::filesystem::path& file)
{
    const WriteFaultHook& hook = writeFaultHook();
    return hook ? hook(step, file) : 0;
}

constexpr std::string_view kTemporarySuffix = ".tmp";

std::filesystem::path temporarySibling(const std::filesystem::path& path)
{
    static std::mt19937_64 generator{std::random_device{}()};
    std::ostringstream name;
    name << '.' << utf8FromPath(path.filename()) << '.' << std::hex << generator() << kTemporarySuffix;
    return path.parent_path() / pathFromUtf8(name.str());
}

// True for ".NAME.<hex>.tmp", the name temporarySibling gives: a dot, the
// file's name, a dot, 1 to 16 lowercase hexadecimal digits, ".tmp".
bool isTemporaryOf(std::string_view candidate, std::string_view name)
{
    if (candidate.size() < name.size() + 2 + 1 + kTemporarySuffix.size()) return false;
    if (candidate[0] != '.' || candidate.substr(1, name.size()) != name || candidate[name.size() + 1] != '.') {
        return false;
    }
    if (!candidate.ends_with(kTemporarySuffix)) return false;
    const std::string_view digits =
        candidate.substr(name.size() + 2, candidate.size() - name.size() - 2 - kTemporarySuffix.size());
    return digits.size() <= 16 && std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes the temporary files that writes of path interrupted before their
// rename (a killed process, a power cut) left beside it: regular files of
// exactly our pattern, nothing else.
void removeLeftovers(const std::filesystem::path& path)
{
    const std::string name = utf8FromPath(path.filename());
    std::error_code error;
    std::vector<std::filesystem::path> leftovers;
    for (std::filesystem::directory_iterator entry(path.parent_path().empty() ? "." : path.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        if (!isTemporaryOf(utf8FromPath(entry->path().filename()), name)) continue;
        std::error_code typeError;
        if (entry->symlink_status(typeError).type() == std::filesystem::file_type::regular) {
            leftovers.push_back(entry->path());
        }
    }
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover, error);
}

#ifndef _WIN32
// Closes the descriptor also when reading stops early.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};
#endif

// Creates the temporary file exclusively, writes it and flushes it to disk.
// A test's hook may stop this on the spot: the file is closed all the same.
std::optional<std::string> writeAndSync(const std::filesystem::path& temp, const std::filesystem::path& target,
                                        std::string_view bytes)
{
    if (const int error = injectedFault(WriteStep::CreateTemporary, target)) return systemReason(error);
    platform::NewFile file(temp);
    if (file.failed()) return file.reason();
    if (const int error = injectedFault(WriteStep::WriteTemporary, target)) return systemReason(error);
    if (auto reason = file.write(bytes)) return reason;
    if (const int error = injectedFault(WriteStep::SyncTemporary, target)) return systemReason(error);
    if (auto reason = file.flushToDisk()) return reason;
    return file.close();
}

void removeAll(const std::vector<std::filesystem::path>& files, std::size_t from)
{
    std::error_code ignored;
    for (std::size_t i = from; i < files.size(); ++i) std::filesystem::remove(files[i], ignored);
}

// Why a file of this type is not read; empty for a regular file.
std::string notRegularReason(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::regular:
        return {};
    case file_type::directory:
        return "a folder, not a file";
    case file_type::fifo:
        return "a FIFO, not a regular file";
    case file_type::socket:
        return "a socket, not a regular file";
    case file_type::character:
        return "a character device, not a regular file";
    case file_type::block:
        return "a block device, not a regular file";
    default:
        return "not a regular file";
    }
}

FileRead unreadable(const std::filesystem::path& path, std::string reason)
{
    return {FileRead::Status::Unreadable, {}, 0, IoError{path, std::move(reason), {}}};
}

std::string tooLarge(std::size_t maxSize)
{
    return "larger than " + std::to_string(maxSize) + " bytes";
}

#ifndef _WIN32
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

// Reads the opened regular file to its end. A file that grew since fstat is
// read on, up to one byte past maxSize to tell that it is too large.
FileRead readOpened(const std::filesystem::path& path, int fd, std::size_t expected, std::size_t maxSize,
                    const ReadRoom& room)
{
    const std::size_t limit = maxSize == kAnySize ? kAnySize : maxSize + 1;
    std::size_t capacity = std::min(expected + 1, limit);
    char* data = room(capacity);
    std::size_t filled = 0;
    for (;;) {
        if (filled == capacity) {
            if (filled == limit) break;
            capacity = std::min(filled * 2, limit);
            data = room(capacity);
        }
        const ssize_t got = ::read(fd, data + filled, capacity - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return unreadable(path, systemReason(errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxSize) return unreadable(path, tooLarge(maxSize));
    return {FileRead::Status::Read, {}, filled, {}};
}
#endif

} // namespace

IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const FileToWrite file{path, bytes};
    return writeFilesTogether(std::span(&file, 1)).result;
}

FilesWritten writeFilesTogether(std::span<const FileToWrite> files)
{
    std::vector<std::filesystem::path> temps;
    for (const FileToWrite& file : files) {
        temps.push_back(temporarySibling(file.path));
        if (auto reason = writeAndSync(temps.back(), file.path, file.bytes)) {
            removeAll(temps, 0);
            return {IoError{file.path, *reason, {}}, 0};
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int error = injectedFault(WriteStep::Rename, files[i].path);
        if (auto reason = error ? systemReason(error) : platform::replaceFile(temps[i], files[i].path)) {
            removeAll(temps, i);
            return {IoError{files[i].path, *reason, {}}, i};
        }
    }
    for (const FileToWrite& file : files) removeLeftovers(file.path);
    return {{}, files.size()};
}

FileRead readFile(const std::filesystem::path& path, std::size_t maxSize)
{
    std::string bytes;
    FileRead read = readFileInto(path, maxSize, [&bytes](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    });
    if (read.read()) {
        bytes.resize(read.size);
        read.bytes = std::move(bytes);
    }
    return read;
}

FileRead readFileInto(const std::filesystem::path& path, std::size_t maxSize, const ReadRoom& room)
{
#ifndef _WIN32
    // The type is looked at before the file is opened: opening a FIFO for
    // reading waits for a writer, and a device may stream for ever.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) == 0) {
            return unreadable(path, "a symbolic link to a file that does not exist");
        }
        if (error == ENOENT) return {FileRead::Status::Missing, {}, 0, IoError{path, systemReason(error), {}}};
        return unreadable(path, systemReason(error));
    }
    if (std::string reason = notRegularReason(typeOfMode(info.st_mode)); !reason.empty()) {
        return unreadable(path, reason);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize) return unreadable(path, tooLarge(maxSize));
    // Non-blocking, and checked once more once open: the name may have been
    // given to a FIFO in between.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return unreadable(path, systemReason(errno));
    if (::fstat(fd.get(), &info) != 0) return unreadable(path, systemReason(errno));
    if (std::string reason = notRegularReason(typeOfMode(info.st_mode)); !reason.empty()) {
        return unreadable(path, reason);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxSize) return unreadable(path, tooLarge(maxSize));
    return readOpened(path, fd.get(), static_cast<std::size_t>(info.st_size), maxSize, room);
#else
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        const auto link = std::filesystem::symlink_status(path, error);
        if (link.type() == std::filesystem::file_type::symlink) {
            return unreadable(path, "a symbolic link to a file that does not exist");
        }
        return {FileRead::Status::Missing, {}, 0, IoError{path, systemReason(ENOENT), {}}};
    }
    if (error) return unreadable(path, error.message());
    if (std::string reason = notRegularReason(status.type()); !reason.empty()) return unreadable(path, reason);
    const auto size = std::filesystem::file_size(path, error);
    if (error) return unreadable(path, error.message());
    if (size > maxSize) return unreadable(path, tooLarge(maxSize));
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(path, systemReason(errno));
    char* data = room(static_cast<std::size_t>(size));
    in.read(data, static_cast<std::streamsize>(size));
    if (in.bad()) return unreadable(path, systemReason(errno));
    return {FileRead::Status::Read, {}, static_cast<std::size_t>(in.gcount()), {}};
#endif
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, IoError* error)
{
    FileRead read = readFile(path);
    if (!read.read()) {
        if (error) *error = *read.error;
        return std::nullopt;
    }
    return std::move(read.bytes);
}

void setWriteFaultHook(WriteFaultHook hook)
{
    writeFaultHook() = std::move(hook);
}

} // namespace tessera
