#include "common/atomic_file.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "common/platform_files.h"

namespace tessera {
namespace {

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

// ".NAME.<random>.tmp" beside the file; built from the system's own form of
// the name, so a name in any script stays as it is.
std::filesystem::path temporarySibling(const std::filesystem::path& path)
{
    static std::mt19937_64 generator{std::random_device{}()};
    std::ostringstream suffix;
    suffix << '.' << std::hex << generator() << ".tmp";
    std::filesystem::path name = ".";
    name += path.filename();
    name += suffix.str();
    return path.parent_path() / name;
}

} // namespace

IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path temp = temporarySibling(path);
    std::optional<std::string> reason = platform::createFileOnDisk(temp, bytes);
    if (!reason) reason = platform::replaceFile(temp, path);
    if (reason) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return IoError{path, *reason, {}};
    }
    return {};
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, IoError* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = IoError{path, systemReason(errno), {}};
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        if (error) *error = IoError{path, systemReason(errno), {}};
        return std::nullopt;
    }
    return std::move(content).str();
}

} // namespace tessera
