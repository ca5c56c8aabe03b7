#include "core/platform/platform_files.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/platform/windows_text.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tessera::platform {
namespace {

std::string lastError()
{
    return windowsErrorText(::GetLastError());
}

constexpr std::wstring_view kDeviceNamespace = LR"(\\.\)";

// The name in the system's full form: a name the system takes for a device
// (NUL, CON, COM1, on older versions also "nul.txt") comes back as \\.\NUL.
std::wstring fullPathName(const std::filesystem::path& file)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(file.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return file.native();
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

std::filesystem::file_type typeOfHandle(HANDLE handle)
{
    using std::filesystem::file_type;
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(handle, &info)) return file_type::unknown;
        return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? file_type::directory : file_type::regular;
    }
    case FILE_TYPE_CHAR:
        return file_type::character;
    case FILE_TYPE_PIPE:
        return file_type::fifo;
    default:
        return file_type::unknown;
    }
}

} // namespace

FileToRead::FileToRead(const std::filesystem::path& file)
{
    // Which names are devices differs between versions of Windows; the system
    // itself says it, before anything is opened.
    if (fullPathName(file).starts_with(kDeviceNamespace)) {
        state_ = State::NotRegular;
        type_ = file.native().starts_with(kDeviceNamespace) ? std::filesystem::file_type::unknown
                                                            : std::filesystem::file_type::character;
        return;
    }
    // Opening does not wait for anything; a folder opens too, to be named as such.
    const HANDLE handle =
        ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            // The link itself, not what it points to.
            const DWORD attributes = ::GetFileAttributesW(file.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                state_ = State::LinkToNothing;
            } else {
                state_ = State::Missing;
                reason_ = std::generic_category().message(ENOENT);
            }
        } else {
            reason_ = windowsErrorText(error);
        }
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    if (const auto type = typeOfHandle(handle); type != std::filesystem::file_type::regular) {
        state_ = State::NotRegular;
        type_ = type;
        return;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size)) {
        reason_ = lastError();
        return;
    }
    state_ = State::Open;
    size_ = static_cast<std::uintmax_t>(size.QuadPart);
}

FileToRead::~FileToRead()
{
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::optional<std::size_t> FileToRead::read(char* data, std::size_t size)
{
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), data, chunk, &got, nullptr)) {
        reason_ = lastError();
        return std::nullopt;
    }
    return got;
}

// Windows keeps no permission bits: keepAttributes hands on the attributes.
NewFile::NewFile(const std::filesystem::path& file, const std::filesystem::path&)
{
    const HANDLE handle =
        ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason_ = lastError();
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

NewFile::~NewFile()
{
    if (handle_ != kClosed) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::optional<std::string> NewFile::write(std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(reinterpret_cast<HANDLE>(handle_), data, chunk, &written, nullptr)) return lastError();
        data += written;
        left -= written;
    }
    return std::nullopt;
}

std::optional<std::string> NewFile::flushToDisk()
{
    if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(handle_))) return lastError();
    return std::nullopt;
}

std::optional<std::string> NewFile::close()
{
    const bool closed = ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kClosed;
    if (!closed) return lastError();
    return std::nullopt;
}

std::optional<std::string> replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A plain rename refuses to replace a file that exists; write-through
    // returns only once the move is on the disk.
    if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastError();
    }
    return std::nullopt;
}

std::optional<std::string> keepAttributes(const std::filesystem::path& old, const std::filesystem::path& fresh)
{
    const DWORD attributes = ::GetFileAttributesW(old.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
    // Read-only is left out: it would keep the next save from replacing the file.
    constexpr DWORD kKept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if ((attributes & kKept) == 0) return std::nullopt;
    if (!::SetFileAttributesW(fresh.c_str(), attributes & kKept)) return lastError();
    return std::nullopt;
}

std::optional<std::string> writeRefusal(const std::filesystem::path& file)
{
    // MoveFileExW refuses a read-only file at the end; said before anything is written.
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return windowsErrorText(ERROR_ACCESS_DENIED);
    }
    return std::nullopt;
}

namespace {

// The lock covers one byte far beyond the holder's text: a locked range
// cannot be read by others, and the text must be.
OVERLAPPED lockedRange()
{
    OVERLAPPED range{};
    range.OffsetHigh = 1;
    return range;
}

} // namespace

FileLock::FileLock(const std::filesystem::path& file)
{
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN, nullptr);
    // A lock file made read-only still locks.
    if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        handle = ::CreateFileW(file.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    if (handle == INVALID_HANDLE_VALUE) {
        reason_ = lastError();
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    OVERLAPPED range = lockedRange();
    if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
        state_ = State::Held;
    } else if (::GetLastError() == ERROR_LOCK_VIOLATION || ::GetLastError() == ERROR_IO_PENDING) {
        state_ = State::Busy;
    } else {
        reason_ = lastError();
    }
}

FileLock::~FileLock()
{
    if (handle_ == -1) return;
    const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
    if (state_ == State::Held) {
        OVERLAPPED range = lockedRange();
        ::UnlockFileEx(handle, 0, 1, 0, &range);
    }
    ::CloseHandle(handle);
}

std::optional<std::string> FileLock::describe(std::string_view text)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !::SetEndOfFile(handle)) return lastError();
    DWORD written = 0;
    if (!::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) return lastError();
    return std::nullopt;
}

std::uint64_t currentProcessId()
{
    return ::GetCurrentProcessId();
}

bool processRunning(std::uint64_t id)
{
    if (id == 0 || id > 0xFFFFFFFFu) return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    // Access denied: it runs, under another user.
    if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

// Write-through moves are on the disk when they return.
void syncFolder(const std::filesystem::path&)
{
}

namespace {

// The text in the system's code page, or nullopt when a character has no place there.
std::optional<std::string> inCodePage(const std::wstring& text)
{
    BOOL lossy = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy) return std::nullopt;
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), static_cast<int>(text.size()), narrow.data(),
                          size, nullptr, &lossy);
    return narrow;
}

std::optional<std::wstring> shortName(const std::wstring& name)
{
    std::wstring result(MAX_PATH + 1, L'\0');
    const DWORD length = ::GetShortPathNameW(name.c_str(), result.data(), static_cast<DWORD>(result.size()));
    if (length == 0 || length >= result.size()) return std::nullopt;
    result.resize(length);
    return result;
}

} // namespace

std::string narrowTemporaryFolder()
{
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length >= folder.size()) return {};
    folder.resize(length);
    const std::optional<std::wstring> name = shortName(folder);
    return name ? inCodePage(*name).value_or(std::string()) : std::string();
}

std::optional<std::string> narrowName(const std::filesystem::path& existing)
{
    if (std::optional<std::string> narrow = inCodePage(existing.native())) return narrow;
    const std::optional<std::wstring> name = shortName(existing.native());
    return name ? inCodePage(*name) : std::nullopt;
}

bool isHidden(const std::filesystem::directory_entry& entry)
{
    const DWORD attributes = ::GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

} // namespace tessera::platform
