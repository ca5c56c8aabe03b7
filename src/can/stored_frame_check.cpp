#include "can/stored_frame_check.h"

#include "can/frame_check.h"
#include "can/frame_file.h"
#include "language/string_table.h"

namespace tessera {

std::vector<std::string> storedFrameProblems(const std::filesystem::path& file, FrameTable kind,
                                             const StringTable& texts)
{
    const FrameTableLoad load = loadFrameTable(file, frameTableDefinition(kind).columns);
    // The caller names the file.
    if (load.error) return {formatIoReason(*load.error)};
    std::vector<std::string> problems;
    if (load.rowsBeyond > 0) problems.push_back(formatMessage(rowsNotLoadedMessage(kind, load.rowsBeyond), texts));
    if (const auto failure = checkFrameTable(kind, load.table)) problems.push_back(formatCheckFailure(*failure, texts));
    return problems;
}

} // namespace tessera
