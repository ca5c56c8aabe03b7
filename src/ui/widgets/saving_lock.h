#pragma once

#include <filesystem>
#include <optional>

#include "core/configuration/configuration_lock.h"

class QWidget;

namespace tessera {

class StringTable;
class UserPrompt;

// An editor's OK takes the configuration's lock before it stores its file:
// while another program (tessera-cli import-ede, a second configurator)
// writes the configuration, the user is told who it is and nothing is stored;
// the window stays open with the input in place. The lock is held until the
// optional is reset or ends.
std::optional<ConfigurationLock> lockForSaving(QWidget* parent, const StringTable& strings, UserPrompt& prompt,
                                               const std::filesystem::path& configurationFolder);

} // namespace tessera
