#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file calls that differ between systems, one file each:
// platform_files_posix.cpp and platform_files_windows.cpp.
namespace tessera::platform {

// Creates file, which must not exist yet, writes bytes into it and flushes
// them to the disk. The system's reason when it cannot; a file left behind
// may then hold part of the bytes.
std::optional<std::string> createFileOnDisk(const std::filesystem::path& file, std::string_view bytes);

// Renames from to to in one step, replacing a file that exists there, and
// flushes the change to the disk. The system's reason when it cannot; both
// files are then as they were.
std::optional<std::string> replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// True for an entry the system's file browser does not show: one with the
// hidden attribute on Windows, one whose name starts with a dot elsewhere.
bool isHidden(const std::filesystem::directory_entry& entry);

} // namespace tessera::platform
