#include "core/dbc/dbc_messages.h"

#include <string>

#include "core/language/text_entries.h"

namespace tessera {
namespace {

Text entryOf(DbcWarningKind kind)
{
    switch (kind) {
    case DbcWarningKind::MessageRefused:
        return Text::DbcMessageRefused;
    case DbcWarningKind::SignalRefused:
        return Text::DbcSignalRefused;
    case DbcWarningKind::SignalOutsideFrame:
        return Text::DbcSignalOutsideFrame;
    case DbcWarningKind::DuplicateMessage:
        return Text::DbcDuplicateMessage;
    case DbcWarningKind::UnknownMessage:
        return Text::DbcUnknownMessage;
    case DbcWarningKind::UnknownSignal:
        return Text::DbcUnknownSignal;
    case DbcWarningKind::StatementSkipped:
        return Text::DbcStatementSkipped;
    case DbcWarningKind::UnknownSection:
        return Text::DbcUnknownSection;
    case DbcWarningKind::TooManyMessages:
        return Text::DbcTooManyMessages;
    case DbcWarningKind::TooManySignals:
        return Text::DbcTooManySignals;
    case DbcWarningKind::TextShortened:
        return Text::DbcTextShortened;
    }
    return Text::DbcStatementSkipped;
}

} // namespace

Message dbcWarningMessage(const DbcWarning& warning)
{
    Message message{{Text::EdeUnkeepableLine, std::to_string(warning.line), entryOf(warning.kind)}};
    if (!warning.subject.empty()) message.parts.emplace_back(warning.subject);
    return message;
}

std::vector<Message> dbcWarningMessages(const DbcReadResult& result)
{
    std::vector<Message> messages;
    messages.reserve(result.warnings.size() + 1);
    for (const DbcWarning& warning : result.warnings) messages.push_back(dbcWarningMessage(warning));
    if (result.warningsLeftOut > 0) {
        messages.push_back({{std::to_string(result.warningsLeftOut), Text::DbcMoreWarnings}});
    }
    return messages;
}

Message dbcProblemMessage(const DbcProblem& problem)
{
    std::string where = "\n" + problem.file;
    if (!problem.reason.empty()) where += ": " + problem.reason;
    return {{Text::DbcCannotOpen, std::move(where)}};
}

Message dbcNoMessageMessage(std::string_view file)
{
    return {{Text::DbcNoMessage, "\n" + std::string(file)}};
}

} // namespace tessera
