#pragma once

#include <string>

#include "core/session/app_context.h"

namespace tessera {

// The choices of the Options window as its controls hold them.
struct SoftOptions {
    // The language chosen in the window.
    std::string languageInUse;
    bool enableInternet = false;
    // The update box's tick, also while the box is disabled.
    bool enableUpdate = false;
    bool jumpTable = false;
    bool doubleClickAutoSize = false;
};

// The choices as the window opens: the settings of the context.
SoftOptions currentSoftOptions(const AppContext& context);

// Which of the connection controls the user may use.
struct ConnectionControls {
    // The update box: only with the internet connection allowed.
    bool updateEnabled = false;
    // Check Available Update: only with the update box enabled and ticked.
    bool checkEnabled = false;
};

ConnectionControls connectionControls(bool internetTicked, bool updateTicked);

// OK: the choices become the settings (the version-check timer and
// Tessera.xml follow from them in the main window).
void storeSoftOptions(AppContext& context, const SoftOptions& options);

} // namespace tessera
