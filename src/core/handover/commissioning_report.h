#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "core/handover/report_document.h"
#include "core/tables/configuration_files.h"

namespace tessera {

class StringTable;

struct ReportHeading {
    std::string configurationName;
    // As the user reads dates, formatted by the caller.
    std::string date;
    // "Tessera 1.001 (VK31840 BACnet Master / CAN - Converter)"; no line when empty.
    std::string program = {};
    // A time (the bank files') as the user reads dates; the machine's local
    // time as "2027-01-04 10:30" when not given.
    std::function<std::string(std::time_t)> timeText = {};
};

// The commissioning report of a configuration, from its stored files, so it
// shows what will be compiled: its name, site, customer and technician (from
// its Commissioning.xml), date and program, the bank files written with their checksums, the communication
// settings, every request and frame the compiler takes (with its Mnemonic,
// a frame's bytes up to its Dimension), the routes through the exchange
// memory, the overlaps and the picture of the memory. Texts from the string table.
ReportDocument commissioningReportDocument(const ConfigurationFiles& files, const ReportHeading& heading,
                                           const StringTable& strings);

// The report as one self-contained HTML page, every value escaped, the
// picture of the memory as inline SVG.
std::string reportHtml(const ReportDocument& document);

// Both in one: the page tessera-cli report prints.
std::string commissioningReport(const ConfigurationFiles& files, const ReportHeading& heading,
                                const StringTable& strings);

} // namespace tessera
