#pragma once

#include <string>
#include <string_view>

#include "common/configuration_files.h"

namespace tessera {

class StringTable;

// How the report carries the picture of the exchange memory: inline SVG for
// a self-contained HTML page, or an image named kMemoryPictureName that the
// caller supplies (Qt's rich text, which prints the PDF, draws no SVG).
enum class ReportPicture { InlineSvg, ImageReference };

inline constexpr std::string_view kMemoryPictureName = "memory-map.png";

struct ReportHeading {
    std::string configurationName;
    // As the user reads dates, formatted by the caller.
    std::string date;
};

// The commissioning report of a configuration as one HTML page, from its
// stored files, so it shows what will be compiled: its name and date, the
// communication settings, every request and frame the compiler takes (with
// its Mnemonic), the routes through the exchange memory, the overlaps and the
// picture of the memory. Texts from the string table, every value escaped.
std::string commissioningReport(const ConfigurationFiles& files, const ReportHeading& heading,
                                const StringTable& strings, ReportPicture picture = ReportPicture::InlineSvg);

} // namespace tessera
