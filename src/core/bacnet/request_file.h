#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "core/bacnet/request_columns.h"
#include "core/base/io_error.h"
#include "core/base/xml_file.h"
#include "core/tables/stored_rows.h"
#include "core/tables/text_table.h"

namespace tessera {

// The read and write tables as the BACnet access window loads them.
struct RequestTablesLoad {
    // Reset tables, filled from the file where it has rows.
    TextTable read = makeTable(kReadRequestColumns);
    TextTable write = makeTable(kWriteRequestColumns);
    XmlLoadStatus status = XmlLoadStatus::Missing;
    // For an unreadable file: the file and the parser's reason; the tables stay reset.
    std::optional<IoError> error;
    // What each table took from its section: the rows filled, the rows beyond
    // the table's 512, the attributes each row lacks.
    RowsFromFile readRows;
    RowsFromFile writeRows;
};

// Loads BACnet_Master_Access.xml: the root is the document's first node; its
// BACnet_Read and BACnet_Write elements hold the rows (a missing section holds
// none). A missing file is no error.
RequestTablesLoad loadRequestTables(const std::filesystem::path& file);

// Writes the file whole and atomically: both sections, each with every row in
// use for the BACnet type's key column (a request typed below an empty row
// too), in table order without the gaps, then the version comment. Every
// attribute is written, in column order, its text exactly as typed.
IoResult saveRequestTables(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                           const TextTable& write);
// The bytes saveRequestTables writes, for a caller that writes files together.
FileBytes requestTablesBytes(const std::filesystem::path& file, int bacnetType, const TextTable& read,
                             const TextTable& write);

} // namespace tessera
