#pragma once

#include <string>
#include <string_view>

// Texts between the core (UTF-8) and the wide calls of Windows; Windows only.
namespace tessera {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// The system's text for a Windows error code, without the line break it ends in.
std::string windowsErrorText(unsigned long error);

} // namespace tessera
