#include "cli/import_outcome.h"

#include "cli/exit_codes.h"
#include "core/language/check_failure.h"
#include "core/base/io_error.h"

namespace tessera::cli {

int tellImportOutcome(const ConfigurationImport& imported, std::string_view command,
                      const std::function<Message(const ImportedRowsAdded&)>& notAllAdded, const StringTable& texts,
                      std::ostream& err)
{
    switch (imported.outcome) {
    case ConfigurationImport::Outcome::Written:
        return kImportWritten;
    case ConfigurationImport::Outcome::Unreadable:
        err << "tessera-cli " << command << ": cannot read " << formatIoError(*imported.error)
            << "\nNothing was written.\n";
        return kImportUnreadable;
    case ConfigurationImport::Outcome::RowsBeyond:
        // Writing back would drop the rows the tables could not hold.
        for (const Message& problem : imported.problems) err << formatMessage(problem, texts) << '\n';
        err << "Nothing was written.\n";
        return kImportUnreadable;
    case ConfigurationImport::Outcome::NotAllAdded:
        err << formatMessage(notAllAdded(imported.added), texts) << "\nNothing was written.\n";
        return kImportRefused;
    case ConfigurationImport::Outcome::Refused:
        err << formatCheckFailure(*imported.failure, texts) << "\nNothing was written.\n";
        return kImportRefused;
    case ConfigurationImport::Outcome::Stopped:
        return kOutputFailed;
    case ConfigurationImport::Outcome::WriteFailed:
        err << "tessera-cli " << command << ": cannot write " << formatIoError(*imported.error) << '\n';
        return kImportWriteFailed;
    }
    return kImportWritten;
}

} // namespace tessera::cli
