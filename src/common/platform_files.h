#pragma once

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
    explicit NewFile(const std::filesystem::path& file);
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

// Renames from to to in one step, replacing a file that exists there, and
// flushes the change to the disk. The system's reason when it cannot; both
// files are then as they were.
std::optional<std::string> replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// True for an entry the system's file browser does not show: one with the
// hidden attribute on Windows, one whose name starts with a dot elsewhere.
bool isHidden(const std::filesystem::directory_entry& entry);

} // namespace tessera::platform
