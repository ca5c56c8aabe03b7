#include "common/platform_files.h"

#include <algorithm>

#include "common/windows_text.h"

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

} // namespace

NewFile::NewFile(const std::filesystem::path& file)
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

bool isHidden(const std::filesystem::directory_entry& entry)
{
    const DWORD attributes = ::GetFileAttributesW(entry.path().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

} // namespace tessera::platform
