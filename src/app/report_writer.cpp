#include "app/report_writer.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include "common/atomic_file.h"
#include "common/paths.h"
#include "common/services.h"
#include "common/session.h"
#include "common/ui_text.h"
#include "handover/commissioning_report.h"
#include "handover/memory_picture.h"
#include "image/memory_map.h"

namespace tessera {
namespace {

ReportHeading heading(const Session& session)
{
    const QString date = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    return {session.context.confName, date.toStdString()};
}

} // namespace

QImage memoryPicture(const MemoryMap& map, int scale)
{
    const auto colour = [](std::string_view hex) {
        return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
    };
    const std::vector<PositionLook> looks = positionLooks(map);
    QImage image(memoryPictureWidth() * scale, memoryPictureHeight() * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    QFont font = painter.font();
    font.setPixelSize(8);
    painter.setFont(font);
    const int corner = kMemoryCell / 2;
    for (std::size_t position = 0; position < looks.size(); ++position) {
        const int x = kMemoryPictureMargin + static_cast<int>(position) % kMemoryPictureColumns * kMemoryPicturePitch;
        const int y = static_cast<int>(position) / kMemoryPictureColumns * kMemoryPicturePitch;
        if (x == kMemoryPictureMargin) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, y, kMemoryPictureMargin - 4, kMemoryPicturePitch),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(position));
        }
        const QRect cell(x, y, kMemoryCell + 1, kMemoryCell + 1);
        painter.fillRect(cell, colour(positionUseColour(looks[position].use)));
        painter.setPen(colour(kCellBorderColour));
        painter.drawRect(cell);
        if (!looks[position].read) continue;
        const QPoint end(x + kMemoryCell + 1, y + kMemoryCell + 1);
        const QPoint triangle[] = {end, end - QPoint(corner, 0), end - QPoint(0, corner)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour(kReadCornerColour));
        painter.drawPolygon(triangle, 3);
        painter.setBrush(Qt::NoBrush);
    }
    return image;
}

void loadReportDocument(QTextDocument& document, const ConfigurationFiles& files, const QString& html)
{
    const MemoryMapRead read = readMemoryMap(files);
    document.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kMemoryPictureName.data())),
                         memoryPicture(read.map));
    document.setHtml(html);
}

bool writeReportPdf(const ConfigurationFiles& files, const QString& htmlForPrint, const QString& file, QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The request tables are wide: landscape keeps their columns readable.
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(QFileInfo(file).completeBaseName());
        QTextDocument document;
        loadReportDocument(document, files, htmlForPrint);
        document.print(&writer);
    }
    const QByteArray bytes = buffer.data();
    if (IoResult written =
            writeFileAtomically(pathFromUtf8(file.toStdString()),
                                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        !written) {
        if (error) *error = uiText(formatIoError(written.error()));
        return false;
    }
    return true;
}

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

    const ConfigurationFiles files = session.context.files();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    bool written = false;
    if (pdf) {
        const std::string html =
            commissioningReport(files, heading(session), session.strings, ReportPicture::ImageReference);
        written = writeReportPdf(files, uiText(html), file, &error);
    } else {
        const std::string html = commissioningReport(files, heading(session), session.strings);
        IoResult result = writeFileAtomically(pathFromUtf8(file.toStdString()), html);
        written = result.ok();
        if (!written) error = uiText(formatIoError(result.error()));
    }
    QApplication::restoreOverrideCursor();
    if (!written) services.prompt.error(parent, error);
}

} // namespace tessera
