#pragma once

#include <string>

#include <QDateTime>
#include <QLocale>

#include "core/handover/commissioning_report.h"

class QWidget;

namespace tessera {

struct Services;
struct Session;

// The locale of the interface language, for the report's dates: the
// system's for a language Tessera does not ship.
QLocale reportLocale(const std::string& language);

// The report's heading: the configuration's name, the date and the bank
// files' times as the interface language writes them, and the program.
ReportHeading reportHeading(const Session& session, const QDateTime& now);

// The main window's Report button: asks for the site, customer and
// technician (kept in the configuration's Commissioning.xml), then where to
// save the report of the active configuration, writes it as an HTML page or,
// for a ".pdf" file or the PDF filter, as a PDF document, then says where it went.
void writeCommissioningReport(QWidget* parent, Session& session, Services& services);

} // namespace tessera
