#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessera::cli {

// tessera-cli texts [--language FILE]: the whole string table as a language
// file, the template translators start from.
// tessera-cli texts --missing FILE: the English lines of every shown entry the
// language file does not set, or sets with other edge blanks, ready to be
// translated and appended; exits with 1 when there is any.
int runTexts(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace tessera::cli
