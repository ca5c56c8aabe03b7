#include "core/projects/configuration_folders.h"

#include <algorithm>
#include <array>

#include "core/base/text.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/platform/platform_files.h"
#include "core/projects/configuration_name.h"
#include "core/projects/windows_upper_case.h"

namespace tessera {

Text refusalText(CreateOutcome outcome)
{
    switch (outcome) {
    case CreateOutcome::EmptyName:
        return Text::NameEmpty;
    case CreateOutcome::AlreadyExists:
        return Text::NameAlreadyExists;
    case CreateOutcome::Created:
    case CreateOutcome::NotValid:
        break;
    }
    return Text::NameNotValid;
}

Message refusalMessage(CreateOutcome outcome, std::string_view name)
{
    Message message{{refusalText(outcome)}};
    if (outcome != CreateOutcome::NotValid) return message;
    // The rule each fault breaks, in the order of FolderNameFault (an empty name has entry 107 of its own).
    static constexpr std::array<std::optional<Text>, 7> kRules = {
        std::nullopt,         Text::NameLeadingDot,  Text::NameControlCharacter, Text::NameForbiddenCharacter,
        Text::NameBlankAtEnd, Text::NameTrailingDot, Text::NameReserved,
    };
    if (const std::optional<FolderNameFault> fault = folderNameFault(name)) {
        if (const std::optional<Text> rule = kRules[static_cast<std::size_t>(*fault)]) {
            message.parts.emplace_back(*rule);
        }
    }
    return message;
}

CreateOutcome createConfiguration(const std::filesystem::path& projectsDir, std::string_view name)
{
    if (name.empty()) return CreateOutcome::EmptyName;
    // Anything but one plain folder name would reach outside PROJECTS, and a
    // name Windows cannot hold would not mean the same folder there.
    if (!isPortableFolderName(name)) return CreateOutcome::NotValid;

    const std::filesystem::path folder = projectsDir / pathFromUtf8(name);
    // Names that Windows takes for one ("SÜD" and "süd") would clash once the folder is copied there.
    const std::vector<std::string> existing = listConfigurations(projectsDir);
    if (folderExists(folder) || std::any_of(existing.begin(), existing.end(), [name](const std::string& other) {
            return sameFileNameOnWindows(other, name);
        })) {
        return CreateOutcome::AlreadyExists;
    }
    std::error_code error;
    if (!std::filesystem::create_directory(folder, error) || error) return CreateOutcome::NotValid;
    // The bin folder is made at once; a failure here shows when the banks are saved.
    std::filesystem::create_directories(folder / "bin", error);
    return CreateOutcome::Created;
}

std::vector<std::string> listConfigurations(const std::filesystem::path& projectsDir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(projectsDir, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError) && !platform::isHidden(*it)) {
            names.push_back(utf8FromPath(it->path().filename()));
        }
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return names;
}

int searchOpenConf(const std::vector<std::string>& names, std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (sameTextIgnoringCase(names[i], name)) return static_cast<int>(i);
    }
    return -1;
}

int preselectedConfiguration(const std::vector<std::string>& names, std::string_view activeName)
{
    // "PLANT" and "Plant" can both exist on Linux: the active one itself wins.
    const auto exact = std::find(names.begin(), names.end(), activeName);
    if (exact != names.end()) return static_cast<int>(exact - names.begin());
    const int index = searchOpenConf(names, activeName);
    if (index >= 0) return index;
    return names.empty() ? -1 : 0;
}

} // namespace tessera
