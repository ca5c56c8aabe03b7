#include "cli/export_command.h"

#include <filesystem>

#include "cli/exit_codes.h"
#include "common/atomic_file.h"
#include "common/csv_text.h"
#include "common/paths.h"
#include "tables/stored_table.h"
#include "language/string_table.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kUsage = "usage: tessera-cli export DIR read|write|receive|transmit [FILE]\n";

int runExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() < 2 || arguments.size() > 3) {
        err << kUsage;
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments[0]);
    std::error_code error;
    // A missing folder would otherwise give the empty tables of a new configuration.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli export: " << arguments[0] << " is not a folder\n";
        return kNoSuchFolder;
    }
    const std::optional<StoredTable> table = storedTableNamed(arguments[1]);
    if (!table) {
        err << "tessera-cli export: unknown table \"" << arguments[1] << "\"\n" << kUsage;
        return kUsageError;
    }
    const StoredTableLoad load = loadStoredTable(ConfigurationFiles::in(folder), *table);
    if (load.error) {
        err << "tessera-cli export: cannot read " << formatIoError(*load.error) << "\n";
        return 2;
    }
    const ExchangeTable definition = exchangeTable(*table, load.bacnetType);
    // The address column is titled as the BACnet access window titles it.
    const std::vector<std::string> titles = exchangeTitles(definition, StringTable(), load.bacnetType == 1);
    const std::string csv = formatCsv(exportTable(load.table, definition, titles));
    if (arguments.size() == 2) {
        out << csv;
        return 0;
    }
    if (IoResult written = writeFileAtomically(pathFromUtf8(arguments[2]), csv); !written) {
        err << "tessera-cli export: cannot write " << formatIoError(written.error()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

Command exportCommand()
{
    return {"export", "export DIR TABLE [FILE]",
            "writes the table read, write, receive or transmit of the configuration folder DIR as a CSV file for "
            "a spreadsheet (UTF-8, ';'), to FILE or to the standard output",
            runExport, "0 written, 1 FILE cannot be written, 2 the table's file cannot be read"};
}

} // namespace tessera::cli
