#pragma once

#include <optional>
#include <string_view>

namespace tessera {

// The Qt locale of a shipped language, by the name of its language file:
// English "en", Deutsch "de", Español "es", Français "fr", Italiano "it".
// A language file a user adds has none (letter case aside, the name must match).
std::optional<std::string_view> shippedLanguageLocale(std::string_view language);

} // namespace tessera
