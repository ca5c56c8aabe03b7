#include "core/handover/report_details.h"

#include <array>
#include <utility>

#include "core/base/xml_file.h"

namespace tessera {
namespace {

// The elements in the order they are written.
std::array<std::pair<std::string_view, std::string ReportDetails::*>, 3> fields()
{
    return {{{"Site", &ReportDetails::site},
             {"Customer", &ReportDetails::customer},
             {"Technician", &ReportDetails::technician}}};
}

} // namespace

std::filesystem::path reportDetailsFile(const std::filesystem::path& configurationFolder)
{
    return configurationFolder / kReportDetailsFileName;
}

ReportDetailsLoad loadReportDetails(const std::filesystem::path& file)
{
    ReportDetailsLoad load;
    pugi::xml_document document;
    const XmlLoadResult result = loadXmlFile(file, document);
    load.error = result.error;
    if (!result.loaded()) return load;
    const pugi::xml_node root = firstNode(document);
    for (const auto& [name, member] : fields()) {
        if (const pugi::xml_node element = childElement(root, name)) load.details.*member = elementText(element);
    }
    return load;
}

IoResult saveReportDetails(const std::filesystem::path& file, const ReportDetails& details)
{
    pugi::xml_document document;
    const pugi::xml_node root = startConfigurationDocument(document, kReportDetailsRootName);
    for (const auto& [name, member] : fields()) {
        if (auto refused = unkeepableTextReason(name, details.*member)) return IoError{file, *refused, {}};
        appendTextElement(root, name, details.*member);
    }
    return saveXmlFile(document, file, NameCase::Any);
}

} // namespace tessera
