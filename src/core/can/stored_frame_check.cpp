#include "core/can/stored_frame_check.h"

#include "core/can/frame_check.h"
#include "core/can/frame_file.h"
#include "core/language/io_error_text.h"
#include "core/language/string_table.h"
#include "core/tables/row_check.h"

namespace tessera {

std::vector<std::string> storedFrameProblems(const std::filesystem::path& file, StoredTable kind,
                                             const StringTable& texts)
{
    const FrameTableLoad load = loadFrameTable(file, kind);
    // The caller names the file.
    if (load.error) return {formatIoReason(*load.error, texts)};
    std::vector<std::string> problems;
    if (load.rows.beyond > 0)
        problems.push_back(formatMessage(rowsNotLoadedMessage(frameTableDescriptor(kind), load.rows.beyond), texts));
    // Every row the compiler takes, as the file holds it: CobID or not.
    if (const auto failure = checkFrameRows(kind, load.table, fileRows(load.rows.filled), load.rows.missing)) {
        problems.push_back(formatCheckFailure(*failure, texts));
    }
    return problems;
}

} // namespace tessera
