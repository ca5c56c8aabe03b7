#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/io_error.h"

namespace tessera {

// The examples that ship next to the programs: examples/<name>/ParGen.xml ...
std::filesystem::path examplesDir(const std::filesystem::path& exeDir);

// The example configurations: the folders of examplesDir that hold a
// ParGen.xml, sorted without regard to letter case.
std::vector<std::string> exampleConfigurations(const std::filesystem::path& examplesDir);

// Whether to offer the examples when the program starts: on its first run
// (no Tessera.xml yet), while PROJECTS holds no configuration, and only when
// there are examples.
bool offerExamples(bool firstRun, const std::filesystem::path& projectsDir, const std::filesystem::path& examplesDir);

// Copies every example configuration into PROJECTS that is not there yet
// (ignoring letter case, as a new configuration would be). Each one is copied
// whole into a hidden folder first and then renamed, so PROJECTS never holds
// half a configuration; nothing that exists is overwritten. Stops at the first
// failure, which names the file or folder and the system's reason.
IoResult copyExamples(const std::filesystem::path& examplesDir, const std::filesystem::path& projectsDir);

} // namespace tessera
