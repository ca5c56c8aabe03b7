#include "core/base/save_dialog_name.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

constexpr std::string_view kReport = "HTML pages (*.html *.htm);;PDF documents (*.pdf)";
constexpr std::string_view kExport = "Excel workbooks (*.xlsx);;CSV files (*.csv *.txt)";

// The name typed with another offered type's extension loses what the
// dialog appended; every other name stays as the dialog gave it.
TEST(SaveDialogName, AnExtensionTheDialogAppendedToAnotherOfferedTypeIsTakenOff)
{
    struct Case {
        std::string_view chosen;
        std::string_view filters;
        std::string_view typed;
    };
    const Case cases[] = {
        {"C:\\Plant\\report.pdf.html", kReport, "C:\\Plant\\report.pdf"},
        {"/home/t/report.PDF.htm", kReport, "/home/t/report.PDF"},
        {"C:\\Plant\\report.html.pdf", kReport, "C:\\Plant\\report.html"},
        {"receive.csv.xlsx", kExport, "receive.csv"},
        {"receive.xlsx.txt", kExport, "receive.xlsx"},
        // Left alone: one extension, two of one type, a dot that is no offered type's, a folder's dot.
        {"C:\\Plant\\report.pdf", kReport, "C:\\Plant\\report.pdf"},
        {"C:\\Plant\\report.htm.html", kReport, "C:\\Plant\\report.htm.html"},
        {"C:\\Plant\\v1.2.html", kReport, "C:\\Plant\\v1.2.html"},
        {"C:\\Plant.pdf\\report.html", kReport, "C:\\Plant.pdf\\report.html"},
        {"C:\\Plant\\.pdf.html", kReport, "C:\\Plant\\.pdf.html"},
        {"C:\\Plant\\report", kReport, "C:\\Plant\\report"},
        {"report.pdf.doc", kReport, "report.pdf.doc"},
        {"", kReport, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(nameAsTyped(c.chosen, c.filters), c.typed) << c.chosen;
}

} // namespace
} // namespace tessera
