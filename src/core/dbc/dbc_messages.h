#pragma once

#include <string_view>
#include <vector>

#include "core/dbc/dbc_reader.h"
#include "core/language/message.h"

namespace tessera {

// "Line 12" + ": the message cannot be read and is left out: " + "EngineData".
Message dbcWarningMessage(const DbcWarning& warning);

// Every warning of a reading, one message each, and "37 further warnings are
// not listed." when the reader kept no more.
std::vector<Message> dbcWarningMessages(const DbcReadResult& result);

// "The CAN database could not be read:" + "\nFILE: reason".
Message dbcProblemMessage(const DbcProblem& problem);

// "The file defines no CAN message:" + "\nFILE": nothing to import.
Message dbcNoMessageMessage(std::string_view file);

} // namespace tessera
