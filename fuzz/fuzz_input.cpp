#include "fuzz_input.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/platform/paths.h"

namespace tessera::fuzzing {

namespace {

// A folder that did not exist before (create_directory says so), on every system.
std::filesystem::path makeScratchFolder()
{
    std::mt19937_64 generator{std::random_device{}()};
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "tessera-fuzz-" << std::hex << generator();
        if (std::filesystem::create_directory(temp / name.str())) return temp / name.str();
    }
    throw std::runtime_error("cannot create a folder in " + utf8FromPath(temp));
}

void removeScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

} // namespace

const std::filesystem::path& scratchFolder()
{
    static const std::filesystem::path folder = makeScratchFolder();
    // Registered once the path is made, the removal runs at exit before the
    // path is destroyed, not after it.
    static const int registered = std::atexit(removeScratchFolder);
    (void)registered;
    return folder;
}

std::filesystem::path writeScratchFile(std::string_view name, std::string_view bytes)
{
    const std::filesystem::path file = scratchFolder() / name;
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream.flush()) throw std::runtime_error("cannot write " + utf8FromPath(file));
    return file;
}

std::vector<std::string_view> splitAtNul(std::string_view bytes, std::size_t count)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos) break;
        parts.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    parts.push_back(bytes);
    parts.resize(count);
    return parts;
}

} // namespace tessera::fuzzing
