#pragma once

#include <optional>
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

// The first rule of isPortableFolderName that a name breaks, to tell the user.
enum class FolderNameFault {
    Empty,
    // "." or "..", or a dot at the start, which hides the folder on Linux.
    LeadingDot,
    ControlCharacter,
    // A path separator or one of < > : " | ? *.
    ForbiddenCharacter,
    BlankAtEnd,
    TrailingDot,
    ReservedName,
};
std::optional<FolderNameFault> folderNameFault(std::string_view name);

} // namespace tessera
