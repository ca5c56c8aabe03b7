#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file calls that differ between systems, one file each:
// platform_files_posix.cpp and platform_files_windows.cpp.
namespace tessera::platform {

// A file created for writing, which must not exist yet; closed at the latest
// when this ends (also when a write stops early). Each step gives the
// system's reason when it fails; a file left behind may hold part of the bytes.
class NewFile {
public:
    // Created with the permission bits of modeOf when that file exists (a
    // private file's next version is never readable by others, not even
    // while it is written), else with the default ones.
    explicit NewFile(const std::filesystem::path& file, const std::filesystem::path& modeOf = {});
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // True when the file could not be created; reason() says why.
    bool failed() const { return handle_ == kClosed; }
    const std::string& reason() const { return reason_; }

    std::optional<std::string> write(std::string_view bytes);
    // Returns once the bytes are on the disk.
    std::optional<std::string> flushToDisk();
    std::optional<std::string> close();

private:
    static constexpr std::intptr_t kClosed = -1;
    // A file descriptor, or a HANDLE on Windows.
    std::intptr_t handle_ = kClosed;
    std::string reason_;
};

// An existing file opened for reading. What the name stands for is looked at
// before it is opened and again once it is open: opening never waits (for a
// FIFO's writer, for console input) and only a regular file stays open, so a
// device is never read. On Windows, a name the system takes for a device
// (NUL, CON, COM1, "nul.txt" where the system version says so) is refused
// without being opened: opening a serial port alone can reset what hangs on it.
class FileToRead {
public:
    enum class State { Open, Missing, LinkToNothing, NotRegular, Failed };

    explicit FileToRead(const std::filesystem::path& file);
    ~FileToRead();
    FileToRead(const FileToRead&) = delete;
    FileToRead& operator=(const FileToRead&) = delete;

    State state() const { return state_; }
    // For NotRegular: what it is instead.
    std::filesystem::file_type type() const { return type_; }
    // For Open: the size it had when it was opened.
    std::uintmax_t size() const { return size_; }
    // For Missing and Failed, and after a failed read: the system's reason.
    const std::string& reason() const { return reason_; }

    // Reads up to size bytes into data: how many were read, 0 at the end of
    // the file; nullopt when the read fails, with reason() saying why.
    std::optional<std::size_t> read(char* data, std::size_t size);

private:
    State state_ = State::Failed;
    std::filesystem::file_type type_ = std::filesystem::file_type::none;
    std::uintmax_t size_ = 0;
    std::string reason_;
    // A file descriptor, or a HANDLE on Windows.
    std::intptr_t handle_ = -1;
};

// Renames from to to in one step, replacing a file that exists there. The
// system's reason when it cannot; both files are then as they were. The new
// name reaches the disk with syncFolder of to's folder (Windows: at once).
std::optional<std::string> replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives the new file, before it takes the old one's place, what the old one
// keeps beside its bytes: its permission bits (Windows: its hidden, system
// and archive attributes). The system's reason when it cannot.
std::optional<std::string> keepAttributes(const std::filesystem::path& old, const std::filesystem::path& fresh);

// Why the system would not let this process change the existing file
// (permission bits without write for it, the read-only attribute on Windows,
// a file the system holds immutable); nullopt when it may.
std::optional<std::string> writeRefusal(const std::filesystem::path& file);

// An exclusive lock on a file, taken without waiting and held until this
// ends; the system drops it when the process ends in any way, so a killed
// program leaves no lock behind (the file itself stays). The file is created
// when missing (hidden on Windows); its bytes stay readable by others while
// the lock is held, to name the holder.
class FileLock {
public:
    enum class State { Held, Busy, Failed };

    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    // For Failed: the system's reason.
    const std::string& reason() const { return reason_; }
    // Held only: replaces the file's bytes (who holds the lock). The system's
    // reason when it cannot, which leaves the lock held.
    std::optional<std::string> describe(std::string_view text);

private:
    State state_ = State::Failed;
    std::string reason_;
    // A file descriptor, or a HANDLE on Windows.
    std::intptr_t handle_ = -1;
};

// This process's number, and whether a process of that number runs on this
// computer (a number the system does not know is a process that ended).
std::uint64_t currentProcessId();
bool processRunning(std::uint64_t id);

// Flushes a folder's entries to the disk, so that the renames in it stand
// after a power cut; one flush serves every file renamed in the folder.
void syncFolder(const std::filesystem::path& folder);

// A folder for the temporary files of a C library that takes narrow file
// names: on Windows the short form of the user's temporary folder in the
// system's code page (a name with letters outside it is not opened there);
// empty where the library's own choice serves, and when no such form exists.
std::string narrowTemporaryFolder();

// A name a C library that takes narrow file names opens the existing file
// by: the UTF-8 name elsewhere; on Windows the name in the system's code page,
// else its short form there; nullopt when neither names it without loss.
std::optional<std::string> narrowName(const std::filesystem::path& existing);

// True for an entry the system's file browser does not show: one with the
// hidden attribute on Windows, one whose name starts with a dot elsewhere.
bool isHidden(const std::filesystem::directory_entry& entry);

} // namespace tessera::platform
