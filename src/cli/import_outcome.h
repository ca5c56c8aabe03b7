#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "core/configuration/configuration_import.h"
#include "core/language/message.h"
#include "core/language/string_table.h"

namespace tessera::cli {

// The exit codes of the commands that import into a configuration.
enum ImportExitCode { kImportWritten = 0, kImportWriteFailed = 1, kImportUnreadable = 2, kImportRefused = 3 };

// Tells on err what an import into a configuration came to, as every
// importing command tells it, and gives the code to exit with; notAllAdded
// words what found no room (asked only when something did not).
int tellImportOutcome(const ConfigurationImport& imported, std::string_view command,
                      const std::function<Message(const ImportedRowsAdded&)>& notAllAdded, const StringTable& texts,
                      std::ostream& err);

} // namespace tessera::cli
