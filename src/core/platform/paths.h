#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessera {

// Texts of the core are UTF-8; these convert to and from file system paths.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

// True when path names an existing folder; never throws.
bool folderExists(const std::filesystem::path& path);

} // namespace tessera
