#include "core/tables/stored_file.h"

#include <string>

#include "core/base/atomic_file.h"
#include "core/tables/table_rows.h"

namespace tessera {

StoredFileLoad loadStoredFile(const std::filesystem::path& file, std::span<const StoredTableDescriptor* const> tables)
{
    const auto reset = [&tables](StoredFileLoad& load) {
        load.tables.clear();
        for (const StoredTableDescriptor* table : tables) load.tables.push_back(makeTable(table->columns));
        load.rows.assign(tables.size(), RowsFromFile{});
    };
    StoredFileLoad load;
    reset(load);
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document, AttributeCheck::RootOnlyRowsByReader);
    load.status = result.status;
    load.error = result.error;
    if (!result.loaded()) return load;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        load.rows[i] = readStoredTable(storedSection(document, *tables[i]), *tables[i], load.tables[i]);
    }
    for (const RowsFromFile& rows : load.rows) {
        if (!rows.duplicate) continue;
        const IoError error = duplicateAttributeError(file, *rows.duplicate);
        reset(load);
        load.status = XmlLoadStatus::Malformed;
        load.error = error;
        break;
    }
    return load;
}

FileBytes storedFileBytes(const std::filesystem::path& file, std::span<const StoredTableRows> tables)
{
    pugi::xml_document document;
    if (tables.empty()) return {{}, IoError{file, "no table to write", {}}};
    pugi::xml_node root = startConfigurationDocument(document, tables.front().table->rootName);
    for (const StoredTableRows& table : tables) {
        const std::string_view section = table.table->sectionName;
        const pugi::xml_node rows = section.empty() ? root : root.append_child(std::string(section).c_str());
        if (auto refused = writeRows(rows, table.table->columns, *table.rows, usedRows(*table.rows, table.keyColumn))) {
            return {{}, IoError{file, section.empty() ? *refused : std::string(section) + " " + *refused, {}}};
        }
    }
    return {serializeXml(document), std::nullopt};
}

IoResult saveStoredFile(const std::filesystem::path& file, std::span<const StoredTableRows> tables)
{
    const FileBytes bytes = storedFileBytes(file, tables);
    if (bytes.refusal) return *bytes.refusal;
    return writeFileAtomically(file, bytes.bytes, NameCase::Any);
}

} // namespace tessera
