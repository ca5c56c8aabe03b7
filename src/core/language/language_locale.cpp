#include "core/language/language_locale.h"

#include <array>
#include <utility>

#include "core/base/text.h"

namespace tessera {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kShipped = {{
    {"English", "en"},
    {"Deutsch", "de"},
    {"Espa\xC3\xB1ol", "es"},
    {"Fran\xC3\xA7"
     "ais",
     "fr"},
    {"Italiano", "it"},
}};

} // namespace

std::optional<std::string_view> shippedLanguageLocale(std::string_view language)
{
    for (const auto& [name, locale] : kShipped) {
        if (sameTextIgnoringCase(name, language)) return locale;
    }
    return std::nullopt;
}

} // namespace tessera
