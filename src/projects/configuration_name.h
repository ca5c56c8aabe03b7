#pragma once

#include <string_view>

namespace tessera {

// A configuration name is one plain folder name under PROJECTS: not empty,
// not "." or "..", no path separator and no control character. Anything else
// could reach a folder outside PROJECTS.
bool isPlainFolderName(std::string_view name);

} // namespace tessera
