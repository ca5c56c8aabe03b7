#include "core/bacnet/request_file.h"

#include "core/bacnet/request_columns.h"
#include "core/bacnet/request_tables.h"
#include "core/base/atomic_file.h"
#include "core/tables/table_rows.h"

namespace tessera {

RequestTablesLoad loadRequestTables(const std::filesystem::path& file)
{
    RequestTablesLoad load;
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document, AttributeCheck::RootOnlyRowsByReader);
    load.status = result.status;
    load.error = result.error;
    if (!result.loaded()) return load;
    const StoredTableDescriptor& read = requestTableDescriptor(RequestTable::Read);
    const StoredTableDescriptor& write = requestTableDescriptor(RequestTable::Write);
    load.readRows = readStoredTable(storedSection(document, read), read, load.read);
    load.writeRows = readStoredTable(storedSection(document, write), write, load.write);
    if (const auto& duplicate = load.readRows.duplicate ? load.readRows.duplicate : load.writeRows.duplicate) {
        RequestTablesLoad refused;
        refused.status = XmlLoadStatus::Malformed;
        refused.error = duplicateAttributeError(file, *duplicate);
        return refused;
    }
    return load;
}

FileBytes requestTablesBytes(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                             const TextTable& write)
{
    const std::size_t key = requestKeyColumn(bacnetType);
    pugi::xml_document document;
    pugi::xml_node root = startConfigurationDocument(document, kBacnetAccessRoot);
    const std::pair<std::string_view, std::pair<std::span<const ColumnSpec>, const TextTable*>> sections[] = {
        {kBacnetReadSection, {kReadRequestColumns, &read}}, {kBacnetWriteSection, {kWriteRequestColumns, &write}}};
    for (const auto& [name, table] : sections) {
        const auto& [columns, rows] = table;
        if (auto refused =
                writeRows(root.append_child(std::string(name).c_str()), columns, *rows, usedRows(*rows, key))) {
            return {{}, IoError{file, std::string(name) + " " + *refused, {}}};
        }
    }
    return {serializeXml(document), std::nullopt};
}

IoResult saveRequestTables(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                           const TextTable& write)
{
    const FileBytes bytes = requestTablesBytes(file, bacnetType, read, write);
    if (bytes.refusal) return *bytes.refusal;
    return writeFileAtomically(file, bytes.bytes, NameCase::Any);
}

} // namespace tessera
