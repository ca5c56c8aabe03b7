#pragma once

#include <optional>

#include "core/base/io_error.h"
#include "core/language/string_table.h"
#include "core/session/app_context.h"
#include "core/tables/row_operations.h"

namespace tessera {

// Program-wide state that lives from start-up to the end: the application
// context, the string table and the row clipboard, read by every window and command.
struct Session {
    AppContext context;
    StringTable strings;
    // Set when the chosen language file exists but could not be read; the
    // built-in English texts are then in use.
    std::optional<IoError> languageError;
    // No Tessera.xml was found at start: the program runs here for the first time.
    bool firstRun = false;
    // The last row copied in any table window.
    RowClipboard rowClipboard;
};

} // namespace tessera
