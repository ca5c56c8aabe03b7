#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/message.h"
#include "core/language/text_entry.h"

namespace tessera {

// The outcome of creating a configuration.
enum class CreateOutcome { Created, EmptyName, AlreadyExists, NotValid };

// The message the New configuration window shows for a refusal.
Text refusalText(CreateOutcome outcome);
// The same, saying for a name that is not valid which rule it broke ("Error!
// Name project is not valid: a name may not end with a dot, ...").
Message refusalMessage(CreateOutcome outcome, std::string_view name);

// Creates PROJECTS/name and its bin folder. The name is taken as typed. A
// folder whose name differs only in letter case, as Windows compares file
// names (sameFileNameOnWindows), counts as existing, so two configurations
// never clash when the folder is copied to Windows.
CreateOutcome createConfiguration(const std::filesystem::path& projectsDir, std::string_view name);

// The configurations: every folder directly in PROJECTS that the system does
// not hide, sorted without regard to letter case (the file system itself gives
// no meaningful order).
std::vector<std::string> listConfigurations(const std::filesystem::path& projectsDir);

// Index of the first name equal to name ignoring letter case, or -1.
int searchOpenConf(const std::vector<std::string>& names, std::string_view name);

// The item the Open window preselects: the active configuration when listed
// (the same name exactly, else the first equal to it ignoring letter case),
// otherwise the first item; -1 for an empty list.
int preselectedConfiguration(const std::vector<std::string>& names, std::string_view activeName);

} // namespace tessera
