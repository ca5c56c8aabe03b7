#include "common/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tessera {
namespace {

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

std::filesystem::path temporarySibling(const std::filesystem::path& path)
{
    static std::mt19937_64 generator{std::random_device{}()};
    std::ostringstream name;
    name << '.' << path.filename().string() << '.' << std::hex << generator() << ".tmp";
    return path.parent_path() / name.str();
}

#ifndef _WIN32
// Creates the temporary file exclusively, writes and syncs it.
std::optional<std::string> writeAndSync(const std::filesystem::path& temp, std::string_view bytes)
{
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return systemReason(errno);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return systemReason(error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return systemReason(error);
    }
    if (::close(fd) != 0) return systemReason(errno);
    return std::nullopt;
}
#else
std::optional<std::string> writeAndSync(const std::filesystem::path& temp, std::string_view bytes)
{
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return systemReason(errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return systemReason(errno);
    out.close();
    return std::nullopt;
}
#endif

} // namespace

IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const std::filesystem::path temp = temporarySibling(path);
    if (auto reason = writeAndSync(temp, bytes)) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return IoError{path, *reason, {}};
    }
    std::error_code renameError;
    std::filesystem::rename(temp, path, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return IoError{path, renameError.message(), {}};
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
