#include "cli/export_command.h"

#include <filesystem>

#include "cli/exit_codes.h"
#include "core/base/atomic_file.h"
#include "core/base/text.h"
#include "core/configuration/stored_tables.h"
#include "core/dbc/dbc_writer.h"
#include "core/exchange/csv_text.h"
#include "core/handover/configuration_book.h"
#include "core/handover/configuration_dbc.h"
#include "core/language/string_table.h"
#include "core/platform/paths.h"

namespace tessera::cli {
namespace {

constexpr std::string_view kUsage = "usage: tessera-cli export DIR read|write|receive|transmit [FILE]\n"
                                    "       tessera-cli export DIR all FILE.xlsx\n"
                                    "       tessera-cli export DIR dbc FILE.dbc\n";

// Written, but without rows past a table's 512 that its stored file holds.
constexpr int kRowsLeftOut = 3;

bool isWorkbookName(std::string_view file)
{
    const std::string name = utf8FromPath(pathFromUtf8(file).extension());
    return sameTextIgnoringCase(name, ".xlsx");
}

// What was written is the tables as the windows and the compiler take them,
// and the user hears what they leave out; 0 when nothing.
int tellRowsLeftOut(const ConfigurationFiles& files, const std::vector<std::pair<StoredTable, std::size_t>>& leftOut,
                    std::ostream& err)
{
    for (const auto& [table, rows] : leftOut) {
        err << "tessera-cli export: " << utf8FromPath(files.*storedTable(table).file) << " holds " << rows
            << (rows == 1 ? " row" : " rows") << " of the " << storedTableName(table)
            << " table beyond its 512, left out as the windows and the compiler leave " << (rows == 1 ? "it" : "them")
            << "\n";
    }
    return leftOut.empty() ? 0 : kRowsLeftOut;
}

// The frames the converter sends and receives as a CAN database.
int exportDbc(const ConfigurationFiles& files, const std::filesystem::path& file, const StringTable& english,
              std::ostream& err)
{
    const ConfigurationDbc dbc = configurationDbc(files, {}, english);
    if (dbc.error) {
        err << "tessera-cli export: cannot read " << formatIoError(*dbc.error) << "\n";
        return 2;
    }
    if (IoResult written = writeDbcFile(file, dbc.database); !written) {
        err << "tessera-cli export: cannot write " << formatIoError(written.error()) << "\n";
        return 1;
    }
    if (const std::optional<Message> leftOut = dbcFramesLeftOutMessage(dbc)) {
        err << "tessera-cli export: " << formatMessage(*leftOut, english) << "\n";
        return kRowsLeftOut;
    }
    return 0;
}

int runExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() < 2 || arguments.size() > 3) {
        err << kUsage;
        return kUsageError;
    }
    const bool all = arguments[1] == "all";
    const bool dbc = arguments[1] == "dbc";
    const std::optional<StoredTable> table = storedTableNamed(arguments[1]);
    if (!table && !all && !dbc) {
        err << "tessera-cli export: unknown table \"" << arguments[1] << "\"\n" << kUsage;
        return kUsageError;
    }
    const bool workbook = arguments.size() == 3 && isWorkbookName(arguments[2]);
    // The whole configuration has no CSV form: a CSV file holds one table.
    if (all && !workbook) {
        err << "tessera-cli export: all tables go into one workbook: name a FILE ending in .xlsx\n" << kUsage;
        return kUsageError;
    }
    // A database is no text for a terminal: it goes into a file.
    if (dbc && arguments.size() != 3) {
        err << "tessera-cli export: the CAN database goes into a file: name a FILE ending in .dbc\n" << kUsage;
        return kUsageError;
    }
    const std::filesystem::path folder = pathFromUtf8(arguments[0]);
    std::error_code error;
    // A missing folder would otherwise give the empty tables of a new configuration.
    if (!std::filesystem::is_directory(folder, error)) {
        err << "tessera-cli export: " << arguments[0] << " is not a folder\n";
        return kNoSuchFolder;
    }
    const ConfigurationFiles files = ConfigurationFiles::in(folder);
    const StringTable english;
    if (dbc) return exportDbc(files, pathFromUtf8(arguments[2]), english, err);
    if (workbook) {
        const ConfigurationBook book = all ? configurationBook(files, english) : tableBook(files, *table, english);
        if (book.error) {
            err << "tessera-cli export: cannot read " << formatIoError(*book.error) << "\n";
            return 2;
        }
        if (IoResult written = writeWorkbook(pathFromUtf8(arguments[2]), book.sheets, english); !written) {
            err << "tessera-cli export: cannot write " << formatIoError(written.error()) << "\n";
            return 1;
        }
        return tellRowsLeftOut(files, book.rowsLeftOut, err);
    }
    const StoredTableLoad load = loadStoredTable(files, *table);
    if (load.error) {
        err << "tessera-cli export: cannot read " << formatIoError(*load.error) << "\n";
        return 2;
    }
    const ExchangeTable definition = exchangeTable(*table, load.bacnetType);
    // The address column is titled as the BACnet access window titles it.
    const std::vector<std::string> titles = exchangeTitles(definition, english, load.bacnetType == 1);
    const std::string csv = formatCsv(exportTable(load.table, definition, titles));
    std::vector<std::pair<StoredTable, std::size_t>> leftOut;
    if (load.rowsBeyond > 0) leftOut.emplace_back(*table, load.rowsBeyond);
    if (arguments.size() == 2) {
        out << csv;
        return tellRowsLeftOut(files, leftOut, err);
    }
    if (IoResult written = writeFileAtomically(pathFromUtf8(arguments[2]), csv); !written) {
        err << "tessera-cli export: cannot write " << formatIoError(written.error()) << "\n";
        return 1;
    }
    return tellRowsLeftOut(files, leftOut, err);
}

} // namespace

Command exportCommand()
{
    return {"export", "export DIR TABLE [FILE] | export DIR all FILE.xlsx | export DIR dbc FILE.dbc",
            "writes the table read, write, receive or transmit of the configuration folder DIR for a spreadsheet: "
            "a CSV file (UTF-8, ';') to FILE or to the standard output, or an Excel workbook when FILE ends in "
            ".xlsx; all writes the four tables and a sheet of the communication settings into one workbook; dbc "
            "writes the enabled frames the converter (node VK31840) receives and sends, with signals from the "
            "BACnet values they carry, as a CAN database",
            runExport,
            "0 written, 1 FILE cannot be written, 2 a configuration file cannot be read, 3 written without the rows "
            "past a table's 512 that its stored file holds, or (dbc) without the frames whose identifier an "
            "earlier frame has (named on the standard error)"};
}

} // namespace tessera::cli
