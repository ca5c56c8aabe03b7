#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Splits a command-line text into arguments: blanks separate them, a part in
// double quotes stays one argument (the quotes are removed). No shell is
// involved, so nothing in the text can run a second command.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

} // namespace tessera
