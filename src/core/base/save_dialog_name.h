#pragma once

#include <string>
#include <string_view>

namespace tessera {

// The name a user typed into a save dialog, from the name the dialog gives
// back. Wine's dialog (and Windows', for an extension no program has
// registered) appends the chosen type's extension to a name that already ends
// in another type the dialog offers: "report.pdf" typed while "HTML pages"
// stays chosen comes back as "report.pdf.html". Such an appended extension is
// taken off again; any other name is given back as it is. Filters are written
// as Qt writes them: "HTML pages (*.html *.htm);;PDF documents (*.pdf)".
std::string nameAsTyped(std::string_view chosen, std::string_view filters);

} // namespace tessera
