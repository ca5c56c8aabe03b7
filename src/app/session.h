#pragma once

#include "app/app_context.h"
#include "app/program_launcher.h"
#include "common/user_prompt.h"
#include "language/string_table.h"

namespace tessera {

// The platform services every window reaches through a seam.
struct Services {
    UserPrompt& prompt;
    FileDialogs& fileDialogs;
    UrlOpener& urlOpener;
    ProgramLauncher& launcher;
};

// Program-wide state that lives from start-up to the end: the application
// context and the string table, read by every window.
struct Session {
    AppContext context;
    StringTable strings;

    QString text(int entry) const { return QString::fromStdString(strings.text(entry)); }
};

} // namespace tessera
