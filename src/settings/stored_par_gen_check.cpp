#include "settings/stored_par_gen_check.h"

#include "language/string_table.h"
#include "settings/par_gen_check.h"
#include "settings/par_gen_file.h"

namespace tessera {

std::vector<std::string> storedParGenProblems(const std::filesystem::path& file, const StringTable& texts)
{
    const ParGenLoad load = loadParGen(file);
    // The caller names the file.
    if (load.malformed()) return {formatIoReason(*load.error)};
    std::vector<std::string> problems;
    for (const CheckFailure& failure : parGenCheckFailures(load.record)) {
        problems.push_back(formatCheckFailure(failure, texts));
    }
    return problems;
}

} // namespace tessera
