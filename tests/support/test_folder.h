#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tessera {

// A fresh temporary folder for one test, removed with everything in it.
class TestFolder {
public:
    TestFolder()
    {
        // A folder that did not exist before: create_directory says so.
        static std::mt19937_64 generator{std::random_device{}()};
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::ostringstream name;
            name << "tessera-test-" << std::hex << generator();
            if (std::filesystem::create_directory(temp / name.str())) {
                path_ = temp / name.str();
                return;
            }
        }
        throw std::runtime_error("cannot create a temporary folder");
    }
    ~TestFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes a file below the folder, creating the folders above it.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const
    {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::filesystem::path makeFolder(const std::filesystem::path& relative) const
    {
        std::filesystem::create_directories(path_ / relative);
        return path_ / relative;
    }

private:
    std::filesystem::path path_;
};

// False where a folder without write permission still takes new files from
// this process: for root, and on Windows, which keeps no such permission.
inline bool readOnlyFoldersRefuseWrites()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() != 0;
#endif
}

} // namespace tessera
