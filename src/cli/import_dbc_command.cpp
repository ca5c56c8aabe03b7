#include "cli/import_dbc_command.h"

#include <filesystem>
#include <optional>
#include <string>

#include "cli/exit_codes.h"
#include "cli/writer_lock.h"
#include "core/base/file_names.h"
#include "core/configuration/configuration_import.h"
#include "core/dbc/dbc_import.h"
#include "core/dbc/dbc_messages.h"
#include "core/dbc/dbc_reader.h"
#include "core/dbc/dbc_selection.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/tables/configuration_files.h"

namespace tessera::cli {
namespace {

// As import-ede's: 1 the write failed, 2 nothing to import or a file cannot be
// read, 3 refused by a check or not everything fitted.
enum ExitCode { kOk = 0, kWriteFailed = 1, kUnreadable = 2, kRefused = 3 };

constexpr std::string_view kUsage =
    "usage: tessera-cli import-dbc DIR FILE (--receive|--transmit) [--message NAME|ID]... [--node NAME]\n";

struct Arguments {
    std::filesystem::path folder;
    std::filesystem::path dbcFile;
    DbcDirection direction = DbcDirection::Receive;
    std::vector<std::string> messages;
    std::optional<std::string> node;
};

std::optional<Arguments> parse(const std::vector<std::string>& arguments, std::ostream& err)
{
    Arguments args;
    std::vector<std::string> positional;
    std::optional<DbcDirection> direction;
    const auto refuse = [&](const std::string& argument) {
        err << "tessera-cli import-dbc: unexpected argument \"" << argument << "\"\n" << kUsage;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if ((argument == "--receive" || argument == "--transmit") && !direction) {
            direction = argument == "--receive" ? DbcDirection::Receive : DbcDirection::Transmit;
        } else if (argument == "--message" && hasValue) {
            args.messages.push_back(arguments[++i]);
        } else if (argument == "--node" && hasValue && !args.node) {
            args.node = arguments[++i];
        } else if (!argument.starts_with("--") && positional.size() < 2) {
            positional.push_back(argument);
        } else {
            return refuse(argument);
        }
    }
    if (positional.size() != 2 || !direction) {
        err << kUsage;
        return std::nullopt;
    }
    args.folder = pathFromUtf8(positional[0]);
    args.dbcFile = pathFromUtf8(positional[1]);
    args.direction = *direction;
    return args;
}

// What to import: the messages named, each in the direction the node (or the
// converter's node in the file) gives it, else the one asked for; without
// names, what a node decides, or else every message that can be chosen.
std::optional<std::vector<DbcChosenMessage>> choose(const Arguments& args, const DbcSelection& selection,
                                                    const StringTable& texts, std::ostream& err)
{
    const DbcDatabase& database = selection.database();
    std::vector<DbcChosenMessage> chosen;
    for (const std::string& wanted : args.messages) {
        const std::optional<std::size_t> found = findDbcMessage(database, wanted);
        if (!found) {
            err << "tessera-cli import-dbc: " << utf8FromPath(args.dbcFile) << " defines no message \"" << wanted
                << "\"\n";
            return std::nullopt;
        }
        const DbcListedMessage& listed = selection.listed()[*found];
        if (const std::optional<Text> note = dbcNote(selection, *found); listed.unchoosable && note) {
            err << "tessera-cli import-dbc: " << dbcMessageLabel(database.messages[*found])
                << " cannot be imported: " << texts.text(*note) << "\n";
            return std::nullopt;
        }
        chosen.push_back({*found, listed.direction});
    }
    if (!args.messages.empty()) return chosen;
    for (const DbcListedMessage& listed : selection.listed()) {
        if (listed.chosen) chosen.push_back({listed.message, listed.direction});
    }
    if (chosen.empty() && args.node) {
        err << "tessera-cli import-dbc: the node \"" << *args.node << "\" sends and receives no message of "
            << utf8FromPath(args.dbcFile) << " that can be imported\n";
        return std::nullopt;
    }
    if (chosen.empty()) {
        for (const DbcListedMessage& listed : selection.listed()) {
            if (!listed.unchoosable) chosen.push_back({listed.message, args.direction});
        }
    }
    if (chosen.empty()) {
        err << formatMessage(dbcNoMessageMessage(utf8FromPath(args.dbcFile)), texts) << "\n";
        return std::nullopt;
    }
    return chosen;
}

std::string framesText(std::size_t count, std::string_view table)
{
    return std::to_string(count) + " " + std::string(table) + (count == 1 ? " frame" : " frames");
}

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const std::optional<Arguments> args = parse(arguments, err);
    if (!args) return kUsageError;
    std::error_code error;
    if (!std::filesystem::is_directory(args->folder, error)) {
        err << "tessera-cli import-dbc: " << utf8FromPath(args->folder) << " is not a configuration folder\n";
        return kNoSuchFolder;
    }
    // Held from the first read to the write, as import-ede holds it.
    const WriterLock writer = lockForWriting(args->folder, "import-dbc", err);
    if (writer.exitCode != 0) return writer.exitCode;
    const StringTable texts;
    const ConfigurationFiles files = ConfigurationFiles::in(args->folder);

    const DbcReadResult read = loadDbcFile(args->dbcFile);
    if (read.problem) {
        err << formatMessage(dbcProblemMessage(*read.problem), texts) << "\n";
        return kUnreadable;
    }
    for (const Message& warning : dbcWarningMessages(read)) {
        err << "warning: " << formatMessage(warning, texts) << "\n";
    }
    const DbcSelection selection(read.database, {args->direction, args->node.value_or("")});
    const std::optional<std::vector<DbcChosenMessage>> chosen = choose(*args, selection, texts, err);
    if (!chosen) return kUnreadable;

    // The frames already in the tables, as stored, are not added twice.
    const ImportTables stored(files, {});
    const DbcImportRows rows = dbcImportRows(read.database, *chosen, stored.tables());
    if (const std::optional<Message> there = dbcAlreadyThereMessage(read.database, rows)) {
        err << formatMessage(*there, texts) << "\n";
    }
    if (rows.rows.empty()) {
        out << "added no frame\n";
        return kOk;
    }
    ImportOptions options;
    // The summary first: when it cannot be printed, nothing is written.
    options.beforeWriting = [&](const ImportedRowsAdded& added) {
        const std::pair<StoredTable, const std::filesystem::path*> tables[] = {
            {StoredTable::CanReceive, &files.canReceive}, {StoredTable::CanTransmit, &files.canSend}};
        for (const auto& [table, file] : tables) {
            if (added.rows[table] == 0) continue;
            out << "added " << framesText(added.rows[table], table == StoredTable::CanReceive ? "receive" : "transmit")
                << " to " << utf8FromPath(findNameInAnyCase(*file).path) << '\n';
        }
        return static_cast<bool>(out.flush());
    };
    // Their data bytes go where the shared placement finds room among every byte the configuration uses.
    const ConfigurationImport imported = importIntoConfiguration(files, writer.lock, rows.rows, options);
    switch (imported.outcome) {
    case ConfigurationImport::Outcome::Written:
        break;
    case ConfigurationImport::Outcome::Unreadable:
        err << "tessera-cli import-dbc: cannot read " << formatIoError(*imported.error) << "\nNothing was written.\n";
        return kUnreadable;
    case ConfigurationImport::Outcome::RowsBeyond:
        for (const Message& problem : imported.problems) err << formatMessage(problem, texts) << '\n';
        err << "Nothing was written.\n";
        return kUnreadable;
    case ConfigurationImport::Outcome::NotAllAdded:
        err << formatMessage(*dbcNotAddedMessage(read.database, imported.added), texts) << "\nNothing was written.\n";
        return kRefused;
    case ConfigurationImport::Outcome::Refused:
        err << formatCheckFailure(*imported.failure, texts) << "\nNothing was written.\n";
        return kRefused;
    case ConfigurationImport::Outcome::Stopped:
        return kOutputFailed;
    case ConfigurationImport::Outcome::WriteFailed:
        err << "tessera-cli import-dbc: cannot write " << formatIoError(*imported.error) << '\n';
        return kWriteFailed;
    }
    return kOk;
}

} // namespace

Command importDbcCommand()
{
    return {"import-dbc", "import-dbc DIR FILE (--receive|--transmit) [--message NAME|ID]... [--node NAME]",
            "adds messages of the CAN database FILE to DIR's receive or transmit frames: those named by --message "
            "(name or identifier), else those the node NAME sends (received) or receives (transmitted), else those a "
            "node VK31840 of the file sends or receives, else every message; each data byte that carries a signal "
            "gets a free byte of the exchange memory, a frame's bytes together; a frame already in its table is not "
            "added again; writes only when everything fits and the frame checks pass",
            run,
            "0 written (or nothing to add), 1 a frame file could not be written, 2 the CAN database cannot be read "
            "or holds nothing to import (a message named that it lacks or that cannot be imported, CAN FD), or "
            "ParGen.xml or the stored frames cannot be read whole, 3 refused (too few free rows or bytes of the "
            "exchange memory, the frame check), 66 DIR is not a folder, 75 another program is writing DIR (nothing "
            "written)"};
}

} // namespace tessera::cli
