#include "bacnet/request_file.h"

#include "bacnet/request_columns.h"
#include "common/table_rows.h"

namespace tessera {

RequestTablesLoad loadRequestTables(const std::filesystem::path& file)
{
    RequestTablesLoad load{
        makeTable(kReadRequestColumns), makeTable(kWriteRequestColumns), XmlLoadStatus::Missing, std::nullopt, 0, 0};
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document, AttributeCheck::RootOnlyRowsByReader);
    load.status = result.status;
    load.error = result.error;
    if (!result.loaded()) return load;
    const pugi::xml_node root = firstNode(document);
    std::optional<DuplicateAttribute> duplicate;
    const auto section = [&](std::string_view name, std::span<const ColumnSpec> columns, TextTable& table) {
        const pugi::xml_node element = childElement(root, name);
        if (const char* twice = duplicateAttribute(element); twice && !duplicate) {
            duplicate = DuplicateAttribute{element, twice};
        }
        RowsRead read = readRows(element, columns, table);
        if (read.duplicate && !duplicate) duplicate = std::move(read.duplicate);
        return read.beyond;
    };
    load.readRowsBeyond = section(kBacnetReadSection, kReadRequestColumns, load.read);
    load.writeRowsBeyond = section(kBacnetWriteSection, kWriteRequestColumns, load.write);
    if (duplicate) {
        return {makeTable(kReadRequestColumns),
                makeTable(kWriteRequestColumns),
                XmlLoadStatus::Malformed,
                duplicateAttributeError(file, *duplicate),
                0,
                0};
    }
    return load;
}

IoResult saveRequestTables(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                           const TextTable& write)
{
    const std::size_t key = requestKeyColumn(bacnetType);
    pugi::xml_document document;
    pugi::xml_node root = startConfigurationDocument(document, kBacnetAccessRoot);
    writeRows(root.append_child(std::string(kBacnetReadSection).c_str()), kReadRequestColumns, read,
              usedRows(read, key));
    writeRows(root.append_child(std::string(kBacnetWriteSection).c_str()), kWriteRequestColumns, write,
              usedRows(write, key));
    return saveXmlFile(document, file);
}

} // namespace tessera
