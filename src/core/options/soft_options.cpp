#include "core/options/soft_options.h"

namespace tessera {

SoftOptions currentSoftOptions(const AppContext& context)
{
    SoftOptions options;
    options.languageInUse = context.language;
    options.enableInternet = context.enableInternet;
    options.enableUpdate = context.enableUpdate;
    options.jumpTable = context.jumpTable;
    options.doubleClickAutoSize = context.doubleClickAutoSize;
    return options;
}

ConnectionControls connectionControls(bool internetTicked, bool updateTicked)
{
    ConnectionControls controls;
    controls.updateEnabled = internetTicked;
    controls.checkEnabled = controls.updateEnabled && updateTicked;
    return controls;
}

void storeSoftOptions(AppContext& context, const SoftOptions& options)
{
    context.language = options.languageInUse;
    context.enableInternet = options.enableInternet;
    context.enableUpdate = options.enableUpdate;
    context.jumpTable = options.jumpTable;
    context.doubleClickAutoSize = options.doubleClickAutoSize;
}

} // namespace tessera
