#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/io_error.h"

namespace tessera {

// What a commissioning report names besides the configuration: where the
// converter serves, for whom, and who commissioned it. Kept with the
// configuration in a file of Tessera's own beside the four it compiles, in
// their style; empty until the user fills it in.
inline constexpr std::string_view kReportDetailsFileName = "Commissioning.xml";
inline constexpr std::string_view kReportDetailsRootName = "Commissioning";

struct ReportDetails {
    std::string site;
    std::string customer;
    std::string technician;

    bool operator==(const ReportDetails&) const = default;
};

struct ReportDetailsLoad {
    // Empty when the file is missing or cannot be read.
    ReportDetails details;
    // A file that exists but cannot be read as XML.
    std::optional<IoError> error;
};

std::filesystem::path reportDetailsFile(const std::filesystem::path& configurationFolder);

// A missing file gives empty details without a word, a missing element an empty text.
ReportDetailsLoad loadReportDetails(const std::filesystem::path& file);

// Writes the file whole and atomically; a text no configuration file can
// keep is refused with its field and reason, and the old file stays.
IoResult saveReportDetails(const std::filesystem::path& file, const ReportDetails& details);

} // namespace tessera
