#include "core/projects/configuration_name.h"

#include <algorithm>
#include <array>

#include "core/base/text.h"

namespace tessera {
namespace {

bool isReservedDeviceName(std::string_view name)
{
    // "CON.txt" names the device as well.
    const std::string stem = upperCase(name.substr(0, name.find('.')));
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(kDevices.begin(), kDevices.end(), trimView(stem)) != kDevices.end()) return true;
    const std::string_view numbered = trimView(stem);
    return numbered.size() == 4 && (numbered.starts_with("COM") || numbered.starts_with("LPT")) && numbered[3] >= '1' &&
           numbered[3] <= '9';
}

} // namespace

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

std::optional<FolderNameFault> folderNameFault(std::string_view name)
{
    if (name.empty()) return FolderNameFault::Empty;
    // Linux hides a name that starts with a dot, and the Open list leaves hidden folders out.
    if (name.front() == '.') return FolderNameFault::LeadingDot;
    if (std::any_of(name.begin(), name.end(), [](char c) {
            const auto code = static_cast<unsigned char>(c);
            return code < 32 || code == 127;
        })) {
        return FolderNameFault::ControlCharacter;
    }
    if (name.find_first_of("/\\<>:\"|?*") != std::string_view::npos) return FolderNameFault::ForbiddenCharacter;
    if (name.front() == ' ' || name.back() == ' ') return FolderNameFault::BlankAtEnd;
    if (name.back() == '.') return FolderNameFault::TrailingDot;
    if (isReservedDeviceName(name)) return FolderNameFault::ReservedName;
    return std::nullopt;
}

bool isPortableFolderName(std::string_view name)
{
    return isPlainFolderName(name) && !folderNameFault(name);
}

} // namespace tessera
