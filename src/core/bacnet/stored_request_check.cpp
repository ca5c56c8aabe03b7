#include "core/bacnet/stored_request_check.h"

#include "core/bacnet/request_check.h"
#include "core/bacnet/request_file.h"
#include "core/language/io_error_text.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/settings/bacnet_type.h"
#include "core/tables/row_check.h"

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
        problems.push_back(formatIoReason(*load.error, texts));
        return problems;
    }
    const std::pair<StoredTable, const RowsFromFile*> beyond[] = {{StoredTable::BacnetRead, &load.readRows},
                                                                  {StoredTable::BacnetWrite, &load.writeRows}};
    for (const auto& [table, rows] : beyond) {
        if (rows->beyond > 0)
            problems.push_back(formatMessage(rowsNotLoadedMessage(requestTableDescriptor(table), rows->beyond), texts));
    }
    // Every row the compiler takes, as the file holds it: key cell or not,
    // below an empty row too.
    const int type = bacnetType.value_or(0);
    const std::pair<StoredTable, std::pair<const TextTable*, const RowsFromFile*>> tables[] = {
        {StoredTable::BacnetRead, {&load.read, &load.readRows}},
        {StoredTable::BacnetWrite, {&load.write, &load.writeRows}}};
    for (const auto& [table, read] : tables) {
        const auto& [rows, file] = read;
        if (const auto failure = checkRequestRows(table, type, *rows, fileRows(file->filled), file->missing)) {
            problems.push_back(formatCheckFailure(*failure, texts));
            break;
        }
    }
    return problems;
}

} // namespace tessera
