#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "core/base/io_error.h"
#include "core/base/xml_file.h"
#include "core/can/frame_tables.h"
#include "core/tables/stored_rows.h"
#include "core/tables/text_table.h"

namespace tessera {

// A CAN frame table as its window loads it.
struct FrameTableLoad {
    // The reset table, filled from the file where it has rows.
    TextTable table;
    XmlLoadStatus status = XmlLoadStatus::Missing;
    // For an unreadable file: the file and the parser's reason; the table stays reset.
    std::optional<IoError> error;
    // What the table took from the file: the rows filled, the rows beyond the
    // table's 512, the attributes each row lacks.
    RowsFromFile rows;
};

// Loads CAN_Receive_Frames.xml (kReceiveFrameColumns) or CAN_Send_Frames.xml
// (kTransmitFrameColumns): the root is the document's first node, whatever
// its name; each element inside it is a row. A missing file is no error.
FrameTableLoad loadFrameTable(const std::filesystem::path& file, StoredTable table);

// Writes the frame file whole and atomically: the root, the version comment
// after it, one row per row in use (every row whose CobID, trimmed, is not
// empty), in table order and without the gaps between them.
IoResult saveFrameTable(const std::filesystem::path& file, StoredTable kind, const TextTable& table);
// The bytes saveFrameTable writes, for a caller that writes files together.
FileBytes frameTableBytes(const std::filesystem::path& file, StoredTable kind, const TextTable& table);

} // namespace tessera
