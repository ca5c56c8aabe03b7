#include "ui/memory/export_dbc.h"

#include <QApplication>
#include <QFileInfo>

#include "core/dbc/dbc_writer.h"
#include "core/handover/configuration_dbc.h"
#include "core/language/io_error_text.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/session/session.h"
#include "ui/widgets/file_written_prompt.h"
#include "ui/widgets/services.h"
#include "ui/widgets/ui_text.h"

namespace tessera {

bool exportDbc(QWidget* window, const Session& session, Services& services,
               const PerStoredTable<const TextTable*>& inHand)
{
    const AppContext& context = session.context;
    const std::string name = context.confName.empty() ? std::string("VK31840") : context.confName;
    const QString suggested = uiText(utf8FromPath(context.confDir / pathFromUtf8(name + ".dbc")));
    QString file = services.fileDialogs.saveFile(window, uiText(session.strings, Text::DbcExportTitle), suggested,
                                                 uiText(session.strings, Text::DbcFiles) + " (*.dbc)");
    if (file.isEmpty()) return false;
    if (QFileInfo(file).suffix().isEmpty()) file += ".dbc";

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ConfigurationDbc dbc = configurationDbc(context.editedFiles(), inHand, session.strings);
    IoResult written;
    if (!dbc.error) written = writeDbcFile(pathFromUtf8(file.toStdString()), dbc.database);
    QApplication::restoreOverrideCursor();
    if (dbc.error || !written) {
        services.prompt.error(window, uiText(formatIoError(dbc.error ? *dbc.error : written.error(), session.strings)));
        return false;
    }
    if (const std::optional<Message> leftOut = dbcFramesLeftOutMessage(dbc)) {
        services.prompt.warning(window, uiText(formatMessage(*leftOut, session.strings)));
    }
    tellFileWritten(window, services, session.strings, pathFromUtf8(file.toStdString()));
    return true;
}

} // namespace tessera
