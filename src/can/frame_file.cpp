#include "can/frame_file.h"

#include "can/frame_columns.h"
#include "common/table_rows.h"

namespace tessera {

const std::vector<std::string>& canTypes()
{
    static const std::vector<std::string> items = {std::string(kCanType11Bits), std::string(kCanType29Bits)};
    return items;
}

std::string_view transmitTimeWhenMissing(const TextTable& table, std::size_t row)
{
    return table.cell(row, TransmitColumn::OnTimer) == "Y" ? "0" : "";
}

FrameTableLoad loadFrameTable(const std::filesystem::path& file, std::span<const ColumnSpec> columns)
{
    FrameTableLoad load{makeTable(columns), XmlLoadStatus::Missing, std::nullopt, 0};
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document, AttributeCheck::RootOnlyRowsByReader);
    load.status = result.status;
    load.error = result.error;
    if (!result.loaded()) return load;
    const RowsRead read = readRows(firstNode(document), columns, load.table);
    if (read.duplicate)
        return {makeTable(columns), XmlLoadStatus::Malformed, duplicateAttributeError(file, *read.duplicate), 0};
    load.rowsBeyond = read.beyond;
    return load;
}

IoResult saveFrameTable(const std::filesystem::path& file, std::string_view rootName,
                        std::span<const ColumnSpec> columns, const TextTable& table)
{
    pugi::xml_document document;
    const pugi::xml_node root = startConfigurationDocument(document, rootName);
    // The CobID is the key cell of both frame tables.
    writeRows(root, columns, table, usedRows(table, static_cast<std::size_t>(ReceiveColumn::CobId)));
    return saveXmlFile(document, file);
}

} // namespace tessera
