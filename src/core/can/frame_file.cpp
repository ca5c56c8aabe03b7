#include "core/can/frame_file.h"

#include "core/base/atomic_file.h"
#include "core/can/frame_columns.h"
#include "core/can/frame_tables.h"
#include "core/tables/table_rows.h"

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

FrameTableLoad loadFrameTable(const std::filesystem::path& file, FrameTable table)
{
    const StoredTableDescriptor& stored = frameTableDescriptor(table);
    FrameTableLoad load{makeTable(stored.columns), XmlLoadStatus::Missing, std::nullopt, {}};
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document, AttributeCheck::RootOnlyRowsByReader);
    load.status = result.status;
    load.error = result.error;
    if (!result.loaded()) return load;
    load.rows = readStoredTable(storedSection(document, stored), stored, load.table);
    if (load.rows.duplicate) {
        return {makeTable(stored.columns),
                XmlLoadStatus::Malformed,
                duplicateAttributeError(file, *load.rows.duplicate),
                {}};
    }
    return load;
}

FileBytes frameTableBytes(const std::filesystem::path& file, FrameTable kind, const TextTable& table)
{
    const StoredTableDescriptor& stored = frameTableDescriptor(kind);
    pugi::xml_document document;
    const pugi::xml_node root = startConfigurationDocument(document, stored.rootName);
    if (auto refused = writeRows(root, stored.columns, table, usedRows(table, stored.frameKeyColumn))) {
        return {{}, IoError{file, *refused, {}}};
    }
    return {serializeXml(document), std::nullopt};
}

IoResult saveFrameTable(const std::filesystem::path& file, FrameTable kind, const TextTable& table)
{
    const FileBytes bytes = frameTableBytes(file, kind, table);
    if (bytes.refusal) return *bytes.refusal;
    return writeFileAtomically(file, bytes.bytes, NameCase::Any);
}

} // namespace tessera
