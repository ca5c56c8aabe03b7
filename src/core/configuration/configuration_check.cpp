#include "core/configuration/configuration_check.h"

#include "core/configuration/stored_tables.h"
#include "core/settings/stored_par_gen_check.h"

namespace tessera {

std::vector<FileProblem> configurationProblems(const ConfigurationFiles& files, const StringTable& texts)
{
    std::vector<FileProblem> problems;
    const auto add = [&problems](std::string_view fileName, const std::vector<std::string>& lines) {
        for (const std::string& text : lines) problems.push_back({fileName, text});
    };
    add(kParGenFileName, storedParGenProblems(files.parGen, texts));
    // Each file once, by the first of its tables, in the order of the steps.
    for (StoredTable table : kStoredTables) {
        if (tablesOfFile(table).front()->table != table) continue;
        add(storedTable(table).fileName, storedFileProblems(files, table, texts));
    }
    return problems;
}

} // namespace tessera
