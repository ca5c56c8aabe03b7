#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/base/io_error.h"
#include "core/base/xml_file.h"
#include "core/tables/stored_rows.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The tables of one stored file as the windows load them.
struct StoredFileLoad {
    XmlLoadStatus status = XmlLoadStatus::Missing;
    // For an unreadable file: the file and the parser's reason; the tables stay reset.
    std::optional<IoError> error;
    // One for each table asked for, in that order: the reset table, filled
    // from the file where it has rows, and what it took from its section
    // (the rows filled, the rows beyond the table's 512, the attributes each
    // row lacks).
    std::vector<TextTable> tables;
    std::vector<RowsFromFile> rows;
};

// Loads a file holding the given tables (one, or both sections of
// BACnet_Master_Access.xml): the root is the document's first node, whatever
// its name, and each table's rows are its section's elements (a missing
// section holds none). A missing file is no error; a row holding an attribute
// twice makes the file malformed, every table reset.
StoredFileLoad loadStoredFile(const std::filesystem::path& file, std::span<const StoredTableDescriptor* const> tables);

// One table as it goes into its file: the rows in use by the key column.
struct StoredTableRows {
    const StoredTableDescriptor* table;
    const TextTable* rows;
    std::size_t keyColumn;
};

// The one writer of stored tables: the bytes of a file holding the given
// tables, each in its section in the order given (or as the root's rows
// when it has none), then the version comment. Every row in use (a row typed
// below an empty one too) goes in table order without the gaps, every
// attribute in column order, its text exactly as typed. A cell no file can
// keep refuses the file, naming the section, the row and the column.
FileBytes storedFileBytes(const std::filesystem::path& file, std::span<const StoredTableRows> tables);

// The same written whole and atomically.
IoResult saveStoredFile(const std::filesystem::path& file, std::span<const StoredTableRows> tables);

} // namespace tessera
