#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/atomic_file.h"
#include "core/base/io_error.h"
#include "core/exchange/table_exchange.h"
#include "core/exchange/xlsx_reader.h"
#include "core/exchange/xlsx_writer.h"
#include "core/language/string_table.h"
#include "core/tables/configuration_files.h"
#include "core/tables/stored_table.h"

namespace tessera {

// The sheets of a workbook made from a configuration's stored files, or the
// file that could not be read.
struct ConfigurationBook {
    std::vector<WorkbookSheet> sheets;
    std::optional<IoError> error;
    // The tables whose stored file holds rows past their 512, and how many:
    // the book leaves those rows out, as the windows and the compiler do.
    std::vector<std::pair<StoredTable, std::size_t>> rowsLeftOut;
};

// One stored table on its sheet, titled in the language (the address column
// as the BACnet type names it), with its columns' rules.
ConfigurationBook tableBook(const ConfigurationFiles& files, StoredTable table, const StringTable& strings);

// The whole configuration: the four tables, each on its sheet, then a sheet of
// the communication settings, written for the reader: it says that importing
// the book leaves the settings as they are.
ConfigurationBook configurationBook(const ConfigurationFiles& files, const StringTable& strings);

// The titles a book may be written in: the built-in English texts and every
// language file of the program folder a configuration folder belongs to
// (PROJECTS/NAME in the program's folder, whose LANGUAGE folder holds them).
std::vector<StringTable> bookLanguages(const std::filesystem::path& configurationFolder);

// What importing a book into a configuration comes to.
struct BookImport {
    enum class Outcome { Ready, Unreadable, Refused };
    Outcome outcome = Outcome::Ready;
    // Unreadable or Refused: why, in the language of the texts given.
    std::string problem;
    // Ready: "BACnet Read: 12 rows" for each table the book has a sheet of.
    std::vector<std::string> summary;
    // Ready: the configuration files to write together.
    std::vector<std::filesystem::path> paths;
    std::vector<std::string> bytes;
};

// The book's tables into the configuration: each table whose sheet the book
// holds (named by the table's sheet title in one of the languages) replaces
// the table's rows or is appended after its last row in use, columns matched
// by their titles as Import does in the windows; a sheet with no rows empties
// the table on replacing. The files are ready to write only when every table
// of each file passes its window's check (the BACnet requests for the BACnet
// type of ParGen.xml): Refused names the first failure, or rows past the
// table's 512; Unreadable a stored file or the book's sheet that cannot be
// read, or a book without a sheet of the tables.
BookImport importConfigurationBook(const ConfigurationFiles& files, const WorkbookContents& book,
                                   std::span<const StringTable> languages, ImportMode mode, const StringTable& texts);

} // namespace tessera
