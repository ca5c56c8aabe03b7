#include "ui/app/report_writer.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include "core/base/atomic_file.h"
#include "core/handover/commissioning_report.h"
#include "core/handover/report_details.h"
#include "core/language/io_error_text.h"
#include "core/language/language_locale.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "core/session/session.h"
#include "ui/handover/report_dialog.h"
#include "ui/handover/report_pages.h"
#include "ui/widgets/file_written_prompt.h"
#include "ui/widgets/saving_lock.h"
#include "ui/widgets/services.h"
#include "ui/widgets/ui_text.h"

namespace tessera {
namespace {

// Asks for the site, customer and technician and keeps them with the
// configuration; false when the user cancelled or they could not be kept.
bool askReportDetails(QWidget* parent, Session& session, Services& services)
{
    const std::filesystem::path file = reportDetailsFile(session.context.confDir);
    const ReportDetailsLoad kept = loadReportDetails(file);
    if (kept.error) {
        services.prompt.error(
            parent, uiText(session.strings.text(Text::ReportUnreadable) + formatIoError(*kept.error, session.strings)));
    }
    ReportDialog dialog(session.strings, uiText(session.context.swCode), kept.details, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // A damaged file is replaced only by what the user typed.
    const ReportDetails details = dialog.details();
    if (details == kept.details) return true;
    const std::optional<ConfigurationLock> lock =
        lockForSaving(parent, session.strings, services.prompt, session.context.confDir);
    if (!lock) return false;
    if (IoResult saved = saveReportDetails(file, details); !saved) {
        services.prompt.error(parent, uiText(session.strings.text(Text::ReportDetailsNotSaved) +
                                             formatIoError(saved.error(), session.strings)));
        return false;
    }
    return true;
}

} // namespace

QLocale reportLocale(const std::string& language)
{
    const std::optional<std::string_view> name = shippedLanguageLocale(language);
    return name ? QLocale(QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size()))) : QLocale();
}

ReportHeading reportHeading(const Session& session, const QDateTime& now)
{
    const QLocale locale = reportLocale(session.context.language);
    const auto dateText = [locale](const QDateTime& time) {
        return locale.toString(time, QLocale::ShortFormat).toStdString();
    };
    return {session.context.confName, dateText(now), programIdentity(),
            [dateText](std::time_t time) { return dateText(QDateTime::fromSecsSinceEpoch(time)); }};
}

void writeCommissioningReport(QWidget* parent, Session& session, Services& services)
{
    if (!askReportDetails(parent, session, services)) return;
    const QString htmlFilter = uiText(session.strings, Text::ReportHtmlFiles) + " (*.html *.htm)";
    const QString pdfFilter = uiText(session.strings, Text::ReportPdfFiles) + " (*.pdf)";
    const QString suggested =
        uiText(utf8FromPath(session.context.confDir / pathFromUtf8(session.context.confName + "_report.html")));
    QString filter = htmlFilter;
    QString file = services.fileDialogs.saveFile(parent, uiText(session.strings, Text::ReportDialogTitle), suggested,
                                                 htmlFilter + ";;" + pdfFilter, &filter);
    if (file.isEmpty()) return;
    const QString suffix = QFileInfo(file).suffix().toLower();
    const bool pdf = suffix == "pdf" || (suffix.isEmpty() && filter == pdfFilter);
    if (suffix.isEmpty()) file += pdf ? ".pdf" : ".html";

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ReportDocument document = commissioningReportDocument(
        session.context.files(), reportHeading(session, QDateTime::currentDateTime()), session.strings);
    QString error;
    bool written = false;
    if (pdf) {
        written = writeReportPdf(document, file, &error);
    } else {
        IoResult result = writeFileAtomically(pathFromUtf8(file.toStdString()), reportHtml(document));
        written = result.ok();
        if (!written) error = uiText(formatIoError(result.error()));
    }
    QApplication::restoreOverrideCursor();
    if (!written) {
        services.prompt.error(parent, error);
        return;
    }
    tellFileWritten(parent, services, session.strings, pathFromUtf8(file.toStdString()));
}

} // namespace tessera
