#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessera {

// A workbook keeps a character XML cannot carry as "_xHHHH_" (HHHH its
// UTF-16 code unit in hexadecimal), and a text that spells such an escape
// itself with its "_" as "_x005F_". Excel reads every "_x" with four
// hexadecimal digits of either case and a closing "_" so, from left to
// right; "_X" is no escape.

// The text with the "_" of every spelling of an escape as "_x005F_", also of
// one that the escape of a following control character completes ("_x000D"
// before U+0010, whose escape starts with "_"). The control characters (all
// but tab and line feed, carriage return included, which XML would turn
// into a line feed) libxlsxwriter escapes itself as it writes a cell.
std::string escapedUnderscores(std::string_view text);

// The text a workbook's escaped text stands for; a surrogate pair spans two
// escapes, and half a pair stays as it is written.
std::string unescapedCellText(std::string_view text);

// The length of a text as a spreadsheet counts it, in UTF-16 code units.
std::size_t cellLength(std::string_view text);

} // namespace tessera
