#include "ui/app/report_writer.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include "core/base/atomic_file.h"
#include "core/handover/commissioning_report.h"
#include "core/platform/paths.h"
#include "core/session/session.h"
#include "ui/handover/report_pages.h"
#include "ui/widgets/file_written_prompt.h"
#include "ui/widgets/services.h"
#include "ui/widgets/ui_text.h"

namespace tessera {
namespace {

ReportHeading heading(const Session& session)
{
    const QString date = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    return {session.context.confName, date.toStdString()};
}

} // namespace

void writeCommissioningReport(QWidget* parent, Session& session, Services& services)
{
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
    const ReportDocument document =
        commissioningReportDocument(session.context.files(), heading(session), session.strings);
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
