#include "cli/writer_lock.h"

#include "cli/exit_codes.h"
#include "core/language/string_table.h"

namespace tessera::cli {

WriterLock lockForWriting(const std::filesystem::path& folder, std::string_view command, std::ostream& err)
{
    WriterLock writer{lockConfiguration(folder), 0};
    if (!writer.lock.refused()) return writer;
    err << "tessera-cli " << command << ": " << formatMessage(*writer.lock.refusal, StringTable()) << '\n';
    writer.exitCode = writer.lock.lock.outcome() == FolderLock::Outcome::Busy ? kConfigurationBusy : 1;
    return writer;
}

} // namespace tessera::cli
