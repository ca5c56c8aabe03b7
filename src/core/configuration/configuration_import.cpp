#include "core/configuration/configuration_import.h"

#include <string>

#include "core/base/atomic_file.h"
#include "core/configuration/stored_tables.h"
#include "core/settings/bacnet_type.h"
#include "core/settings/par_gen_file.h"
#include "core/tables/stored_file.h"

namespace tessera {

IoResult writeStoredFiles(const StoredFilesToWrite& files)
{
    if (files.refusal) return *files.refusal;
    if (files.paths.empty()) return {};
    if (files.paths.size() == 1) return writeFileAtomically(files.paths.front(), files.bytes.front(), NameCase::Any);
    std::vector<FileToWrite> together;
    for (std::size_t i = 0; i < files.paths.size(); ++i) {
        together.push_back({files.paths[i], files.bytes[i], NameCase::Any});
    }
    return writeFilesTogether(together).result;
}

ImportTables::ImportTables(const ConfigurationFiles& files, const PerStoredTable<const TextTable*>& inHand)
    : inHand_(inHand)
{
    for (StoredTable table : kStoredTables) {
        if (!inHand_[table]) stored_[table] = loadStoredTable(files, table).table;
    }
}

TablesInHand ImportTables::tables() const
{
    TablesInHand tables;
    for (StoredTable table : kStoredTables) {
        tables[table] = {&storedTable(table), inHand_[table] ? inHand_[table] : &stored_[table]};
    }
    return tables;
}

ConfigurationImport importIntoConfiguration(const ConfigurationFiles& files, const ConfigurationLock& lock,
                                            std::span<const ImportedRow> rows, const ImportOptions& options)
{
    // The caller holds the lock from before the reading to after the writing.
    (void)lock;
    ConfigurationImport result;
    const auto end = [&result](ConfigurationImport::Outcome outcome) {
        result.outcome = outcome;
        return result;
    };
    // A ParGen.xml that cannot be read gives no BACnet type to go by.
    if (const ParGenLoad parGen = loadParGen(files.parGen); parGen.malformed()) {
        result.error = parGen.error;
        return end(ConfigurationImport::Outcome::Unreadable);
    }
    result.bacnetType = readBacnetType(files.parGen).value_or(0);

    PerStoredTable<bool> takesRows;
    for (const ImportedRow& row : rows) takesRows[row.table] = true;
    PerStoredTable<TextTable> tables;
    for (StoredTable table : kStoredTables) {
        const std::vector<const StoredTableDescriptor*> inFile = tablesOfFile(table);
        if (inFile.front()->table != table) continue;
        StoredFileLoad load = loadStoredFile(files.*storedTable(table).file, inFile);
        if (load.error) {
            result.error = std::move(load.error);
            return end(ConfigurationImport::Outcome::Unreadable);
        }
        bool written = false;
        for (const StoredTableDescriptor* stored : inFile) written = written || takesRows[stored->table];
        for (std::size_t i = 0; i < inFile.size(); ++i) {
            tables[inFile[i]->table] = std::move(load.tables[i]);
            // Writing the file back would drop the rows its tables could not hold.
            if (written && load.rows[i].beyond > 0) {
                result.problems.push_back(rowsNotLoadedMessage(*inFile[i], load.rows[i].beyond));
            }
        }
        if (!result.problems.empty()) return end(ConfigurationImport::Outcome::RowsBeyond);
    }

    TablesInHand inHand;
    for (StoredTable table : kStoredTables) inHand[table] = {&storedTable(table), &tables[table]};
    result.added = addImportedRows(inHand, result.bacnetType, rows);
    if (options.allOrNothing && result.added.sourcesNotAdded > 0) return end(ConfigurationImport::Outcome::NotAllAdded);
    for (StoredTable table : kStoredTables) applyCellChanges(tables[table], result.added.changes[table]);

    const StoredFilesToWrite toWrite = storedFilesToWrite(files, tables, takesRows, result.bacnetType);
    if (toWrite.failure) {
        result.failure = toWrite.failure->second;
        return end(ConfigurationImport::Outcome::Refused);
    }
    if (options.beforeWriting && !options.beforeWriting(result.added))
        return end(ConfigurationImport::Outcome::Stopped);
    if (toWrite.refusal) {
        result.error = toWrite.refusal;
        return end(ConfigurationImport::Outcome::WriteFailed);
    }
    if (IoResult saved = writeStoredFiles(toWrite); !saved) {
        result.error = saved.error();
        return end(ConfigurationImport::Outcome::WriteFailed);
    }
    result.written = toWrite.paths;
    return end(ConfigurationImport::Outcome::Written);
}

} // namespace tessera
