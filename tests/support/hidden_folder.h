#pragma once

#include <filesystem>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tessera {

// Makes a folder that the system's file browser does not show: with the
// hidden attribute on Windows, with a leading dot elsewhere.
inline std::filesystem::path makeHiddenFolder(const std::filesystem::path& parent, const std::string& name)
{
#ifdef _WIN32
    const std::filesystem::path folder = parent / name;
    std::filesystem::create_directories(folder);
    ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_HIDDEN);
#else
    const std::filesystem::path folder = parent / ("." + name);
    std::filesystem::create_directories(folder);
#endif
    return folder;
}

} // namespace tessera
