#pragma once

class QWidget;

namespace tessera {

struct Services;
struct Session;

// The main window's Report button: asks where to save the report of the
// active configuration, writes it as an HTML page or, for a ".pdf" file or
// the PDF filter, as a PDF document, then says where it went.
void writeCommissioningReport(QWidget* parent, Session& session, Services& services);

} // namespace tessera
