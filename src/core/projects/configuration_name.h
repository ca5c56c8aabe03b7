#pragma once

#include <string_view>

namespace tessera {

// A configuration name is one plain folder name under PROJECTS: not empty,
// not "." or "..", no path separator and no control character. Anything else
// could reach a folder outside PROJECTS.
bool isPlainFolderName(std::string_view name);

// A plain folder name that also means the same folder on Windows: none of
// < > : " | ? *, no blank or dot at its end and no blank at its start (Windows
// drops or refuses them), and not a device name such as CON, NUL or COM1,
// with or without an extension; nor does it start with a dot, which hides the
// folder on Linux. New configurations must have one.
bool isPortableFolderName(std::string_view name);

} // namespace tessera
