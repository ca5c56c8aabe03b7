#include "core/base/io_error.h"

#include <cerrno>
#include <system_error>

#include "core/platform/paths.h"

namespace tessera {

IoError ioError(const std::filesystem::path& file, OwnReason reason, std::optional<std::size_t> offset)
{
    return {file, std::move(reason.text), offset, reason.kind, std::move(reason.details)};
}

std::string formatIoError(const IoError& error)
{
    return utf8FromPath(error.file) + ": " + formatIoReason(error);
}

std::string formatIoReason(const IoError& error)
{
    if (!error.offset) return error.reason;
    return error.reason + " at offset " + std::to_string(*error.offset);
}

std::string lastSystemReason()
{
    return std::generic_category().message(errno);
}

} // namespace tessera
