#include "projects/configuration_name.h"

#include <algorithm>

namespace tessera {

bool isPlainFolderName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        // Both separators are refused on every system, so a configuration
        // folder copied between Windows and Linux keeps meaning the same.
        return c == '/' || c == '\\' || code < 32 || code == 127;
    });
}

} // namespace tessera
