#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/tables/configuration_files.h"

namespace tessera {

class StringTable;

// A problem of one stored file of a configuration, as its editor would report it on OK.
struct FileProblem {
    std::string_view fileName;
    std::string text;
};

// The checks every editor runs on OK, run on the configuration's stored
// files in the order of the steps: what tessera-cli check prints and what
// stops Update Device before it compiles. Nothing when all pass.
std::vector<FileProblem> configurationProblems(const ConfigurationFiles& files, const StringTable& texts);

} // namespace tessera
