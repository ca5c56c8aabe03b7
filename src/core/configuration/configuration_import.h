#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/base/io_error.h"
#include "core/configuration/configuration_lock.h"
#include "core/configuration/stored_tables.h"
#include "core/language/check_failure.h"
#include "core/language/message.h"
#include "core/tables/configuration_files.h"
#include "core/tables/imported_rows.h"
#include "core/tables/stored_table.h"
#include "core/tables/text_table.h"

namespace tessera {

// The tables an import places its rows among: those a window holds, as
// edited there, and every other stored table as its file holds it (a file
// that cannot be read gives an empty table).
class ImportTables {
public:
    ImportTables(const ConfigurationFiles& files, const PerStoredTable<const TextTable*>& inHand);

    TablesInHand tables() const;

private:
    PerStoredTable<const TextTable*> inHand_;
    PerStoredTable<TextTable> stored_;
};

// How to import rows into a configuration's stored files.
struct ImportOptions {
    // Nothing is written unless every row found a free row and room in the
    // exchange memory (tessera-cli import-ede).
    bool allOrNothing = true;
    // Called once the checks passed, before anything is written: false
    // writes nothing (the command line prints its summary there, and writes
    // nothing when it cannot).
    std::function<bool(const ImportedRowsAdded&)> beforeWriting;
};

// What importing rows into a configuration came to.
struct ConfigurationImport {
    enum class Outcome {
        Written,
        // ParGen.xml or a stored file that cannot be read: error.
        Unreadable,
        // A table that takes rows holds rows past its 512 in its file, which
        // writing it back would drop: problems names each.
        RowsBeyond,
        // allOrNothing, and some rows found no free row or no room: added says how many sources.
        NotAllAdded,
        // The window's check of a table that takes rows failed: failure.
        Refused,
        // beforeWriting said no.
        Stopped,
        // A file could not be written (or holds a text no file can keep): error.
        WriteFailed,
    };
    Outcome outcome = Outcome::Written;
    std::optional<IoError> error;
    std::vector<Message> problems;
    std::optional<CheckFailure> failure;
    ImportedRowsAdded added;
    // The BACnet type the requests were keyed and checked by (BACnet/IP
    // when ParGen.xml gives none).
    int bacnetType = 0;
    // The files written, in the order of the steps.
    std::vector<std::filesystem::path> written;
};

// Writes the files of changed tables whole and atomically, several together
// in one step (writeFilesTogether); a file the tables refused is not written.
IoResult writeStoredFiles(const StoredFilesToWrite& files);

// Imports rows into the configuration's stored files, under its writer lock
// (held by the caller from before this reading to after the writing): loads
// every stored table, places the rows after the rows in use and their values
// in free bytes of the exchange memory (addImportedRows), runs the windows'
// checks of the tables that took rows, then writes their files whole and
// atomically, several together in one step (writeFilesTogether).
ConfigurationImport importIntoConfiguration(const ConfigurationFiles& files, const ConfigurationLock& lock,
                                            std::span<const ImportedRow> rows, const ImportOptions& options = {});

} // namespace tessera
