#include "core/language/io_error_text.h"

#include <array>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"

namespace tessera {
namespace {

// The parser's statuses that loading a document can give, by their entry.
constexpr std::array<std::pair<pugi::xml_parse_status, Text>, 12> kParserReasons = {{
    {pugi::status_bad_pi, Text::XmlBadDeclaration},
    {pugi::status_bad_comment, Text::XmlBadComment},
    {pugi::status_bad_cdata, Text::XmlBadCdata},
    {pugi::status_bad_doctype, Text::XmlBadDoctype},
    {pugi::status_bad_pcdata, Text::XmlBadText},
    {pugi::status_bad_start_element, Text::XmlBadStartTag},
    {pugi::status_bad_attribute, Text::XmlBadAttribute},
    {pugi::status_bad_end_element, Text::XmlBadEndTag},
    {pugi::status_end_element_mismatch, Text::XmlTagsMismatch},
    {pugi::status_no_document_element, Text::XmlNoDocumentElement},
    {pugi::status_unrecognized_tag, Text::XmlUnknownTag},
    {pugi::status_out_of_memory, Text::XmlOutOfMemory},
}};

// The loader's own reasons, as loadXmlFile words them in English.
constexpr std::array<std::pair<std::string_view, Text>, 6> kLoaderReasons = {{
    {"more than one top-level element", Text::XmlSecondRoot},
    {"text outside the root element", Text::XmlTextOutsideRoot},
    {"no root element", Text::XmlNoRoot},
    {"NUL character", Text::XmlNulCharacter},
    {"undefined entity or '&' not escaped", Text::XmlUndefinedEntity},
    {"reference to a character XML does not allow", Text::XmlBadCharacterReference},
}};

constexpr std::string_view kDuplicateAttribute = "duplicate attribute ";

std::string reasonText(const std::string& reason, const StringTable& strings)
{
    for (const auto& [status, entry] : kParserReasons) {
        pugi::xml_parse_result result;
        result.status = status;
        if (reason == result.description()) return strings.text(entry);
    }
    for (const auto& [english, entry] : kLoaderReasons) {
        if (reason == english) return strings.text(entry);
    }
    if (reason.starts_with(kDuplicateAttribute)) {
        return strings.text(Text::XmlDuplicateAttribute) + reason.substr(kDuplicateAttribute.size());
    }
    return reason;
}

} // namespace

std::string formatIoError(const IoError& error, const StringTable& strings)
{
    return utf8FromPath(error.file) + ": " + formatIoReason(error, strings);
}

std::string formatIoReason(const IoError& error, const StringTable& strings)
{
    std::string text = reasonText(error.reason, strings);
    if (error.offset) text += strings.text(Text::XmlAtOffset) + std::to_string(*error.offset);
    return text;
}

} // namespace tessera
