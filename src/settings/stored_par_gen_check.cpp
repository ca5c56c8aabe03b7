#include "settings/stored_par_gen_check.h"

#include "language/string_table.h"
#include "settings/par_gen_check.h"
#include "settings/par_gen_file.h"

namespace tessera {

std::vector<std::string> storedParGenProblems(const std::filesystem::path& file, const StringTable& texts)
{
    const ParGenLoad load = loadParGen(file);
    if (load.malformed()) return {load.message};
    std::vector<std::string> problems;
    for (int entry : parGenCheckFailures(load.record)) problems.push_back(texts.text(entry));
    return problems;
}

} // namespace tessera
