#pragma once

#include <string>
#include <string_view>

#include "core/tables/cell_block.h"

namespace tessera {

// CSV as the spreadsheets of the converter's markets open and save it.

// UTF-8 with a byte-order mark, ';' between fields, CR LF after every line; a
// field is quoted only when it holds ';', a quote or a line break, a quote
// inside doubled. Every other text, blanks included, stands as it is.
std::string formatCsv(const CellBlock& block);

// The bytes of a CSV file as UTF-8: a byte-order mark selects UTF-8 or
// UTF-16; without one, bytes that are valid UTF-8 are taken as such and any
// other bytes as Windows-1252, what a spreadsheet saves as "CSV" there.
std::string decodeCsvBytes(std::string_view bytes);

// The lines of a decoded CSV text (LF, CR LF or CR) split into fields. A
// field that starts with a quote runs to its closing quote, "" standing for
// one quote, so separators and line breaks stay inside it. The separator is
// ';', unless the first line holds none outside quotes but a tab or a comma,
// as a spreadsheet set to another list separator writes. Fields keep their
// blanks; a final line break starts no further line.
CellBlock parseCsv(std::string_view text);

} // namespace tessera
