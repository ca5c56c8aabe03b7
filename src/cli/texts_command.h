#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessera::cli {

// tessera-cli texts [--language FILE]: the whole string table as a language
// file, the template translators start from.
int runTexts(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace tessera::cli
