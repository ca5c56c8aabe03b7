#pragma once

#include <string>

#include "core/base/io_error.h"

namespace tessera {

class StringTable;

// The IoError as a window shows it: "FILE: reason at offset N", with the
// reason of a file that is no well-formed XML (the parser's words and the
// loader's own) and the offset's words in the table's language. Reasons of
// the system stay as the system gave them.
std::string formatIoError(const IoError& error, const StringTable& strings);
// The same without the file, for a caller that names the file itself.
std::string formatIoReason(const IoError& error, const StringTable& strings);

} // namespace tessera
