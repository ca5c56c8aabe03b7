#include "bacnet/stored_request_check.h"

#include "bacnet/request_check.h"
#include "bacnet/request_file.h"
#include "language/string_table.h"
#include "settings/bacnet_type.h"

namespace tessera {

std::vector<std::string> storedRequestProblems(const std::filesystem::path& file,
                                               const std::filesystem::path& parGenFile, const StringTable& texts)
{
    const RequestTablesLoad load = loadRequestTables(file);
    if (load.status == XmlLoadStatus::Missing) return {};
    std::vector<std::string> problems;
    const std::optional<int> bacnetType = readBacnetType(parGenFile);
    if (!bacnetType) problems.push_back(texts.text(Text::SelectBacnetType));
    // The caller names the file.
    if (load.error) {
        problems.push_back(formatIoReason(*load.error));
        return problems;
    }
    const std::pair<RequestTable, std::size_t> beyond[] = {{RequestTable::Read, load.readRowsBeyond},
                                                           {RequestTable::Write, load.writeRowsBeyond}};
    for (const auto& [table, rows] : beyond) {
        if (rows > 0) problems.push_back(formatMessage(rowsNotLoadedMessage(table, rows), texts));
    }
    if (const auto failure = checkRequestTables(bacnetType.value_or(0), load.read, load.write)) {
        problems.push_back(formatCheckFailure(failure->failure, texts));
    }
    return problems;
}

} // namespace tessera
