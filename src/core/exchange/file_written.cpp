#include "core/exchange/file_written.h"

#include "core/language/text_entries.h"
#include "core/platform/paths.h"

namespace tessera {

Message fileWrittenMessage(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return Message{{Text::FileWritten, utf8FromPath(error ? file : absolute.lexically_normal())}};
}

} // namespace tessera
