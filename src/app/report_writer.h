#pragma once

#include <QImage>
#include <QString>

#include "common/configuration_files.h"

class QTextDocument;
class QWidget;

namespace tessera {

struct Services;
struct Session;
struct MemoryMap;

// The picture of the exchange memory painted by Qt, for the printed report
// (Qt's rich text draws no SVG); scale sharpens it for print.
QImage memoryPicture(const MemoryMap& map, int scale = 3);

// The report as a document ready to print: the page of the core with the
// picture of the configuration's memory.
void loadReportDocument(QTextDocument& document, const ConfigurationFiles& files, const QString& html);

// Writes the report as a PDF document through Qt's printing, atomically;
// false with the reason in *error when it could not be written.
bool writeReportPdf(const ConfigurationFiles& files, const QString& htmlForPrint, const QString& file, QString* error);

// The main window's Report button: asks where to save the report of the
// active configuration and writes it as an HTML page or, for a ".pdf" file
// or the PDF filter, as a PDF document.
void writeCommissioningReport(QWidget* parent, Session& session, Services& services);

} // namespace tessera
