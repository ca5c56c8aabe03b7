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

// The reasons of one entry alone.
constexpr std::array<std::pair<IoReason, Text>, 14> kFixedReasons = {{
    {IoReason::XmlSecondRoot, Text::XmlSecondRoot},
    {IoReason::XmlTextOutsideRoot, Text::XmlTextOutsideRoot},
    {IoReason::XmlNoRoot, Text::XmlNoRoot},
    {IoReason::XmlNulCharacter, Text::XmlNulCharacter},
    {IoReason::XmlUndefinedEntity, Text::XmlUndefinedEntity},
    {IoReason::XmlBadCharacterReference, Text::XmlBadCharacterReference},
    {IoReason::SwitchUnderWay, Text::ReasonSwitchUnderWay},
    {IoReason::FolderNotFile, Text::ReasonFolderNotFile},
    {IoReason::FifoNotFile, Text::ReasonFifoNotFile},
    {IoReason::SocketNotFile, Text::ReasonSocketNotFile},
    {IoReason::CharacterDeviceNotFile, Text::ReasonCharacterDeviceNotFile},
    {IoReason::BlockDeviceNotFile, Text::ReasonBlockDeviceNotFile},
    {IoReason::NotRegularFile, Text::ReasonNotRegularFile},
    {IoReason::DanglingLink, Text::ReasonDanglingLink},
}};

// The reason in the table's language, by what it says: the entries with the
// reason's details between them. A reason of the system stays as it is.
std::string reasonText(const IoError& error, const StringTable& strings)
{
    const auto detail = [&error](std::size_t i) { return i < error.details.size() ? error.details[i] : std::string(); };
    const auto text = [&strings](Text entry) -> const std::string& { return strings.text(entry); };
    switch (error.kind) {
    case IoReason::System:
        return error.reason;
    case IoReason::XmlParser:
        for (const auto& [status, entry] : kParserReasons) {
            if (std::to_string(status) == detail(0)) return text(entry);
        }
        return error.reason;
    case IoReason::XmlDuplicateAttribute:
        return text(Text::XmlDuplicateAttribute) + detail(0);
    case IoReason::NotUtf8:
        return text(Text::ReasonByte) + detail(0) + text(Text::ReasonNotUtf8);
    case IoReason::EncodingNotRead:
        return text(Text::ReasonTheEncoding) + detail(0) + text(Text::ReasonEncodingNotRead);
    case IoReason::DeclaredButUtf8Mark:
        return text(Text::ReasonFileDeclares) + detail(0) + text(Text::ReasonButUtf8Mark);
    case IoReason::NoCharacterOf:
        return text(Text::ReasonByte) + detail(0) + text(Text::ReasonNoCharacterOf) + detail(1);
    case IoReason::ControlCharacterIn:
        return text(Text::ReasonByte) + detail(0) + text(Text::ReasonControlCharacterIn) + detail(1) +
               text(Text::ReasonThenWindows1252);
    case IoReason::NamesDifferInCase:
        return detail(0) + text(Text::ReasonNamesDifferInCase);
    case IoReason::LargerThan:
        return text(Text::ReasonLargerThan) + detail(0) + text(Text::ReasonBytes);
    default:
        break;
    }
    for (const auto& [kind, entry] : kFixedReasons) {
        if (kind == error.kind) return text(entry);
    }
    return error.reason;
}

} // namespace

std::string formatIoError(const IoError& error, const StringTable& strings)
{
    return utf8FromPath(error.file) + ": " + formatIoReason(error, strings);
}

std::string formatIoReason(const IoError& error, const StringTable& strings)
{
    std::string text = reasonText(error, strings);
    if (error.offset) text += strings.text(Text::XmlAtOffset) + std::to_string(*error.offset);
    return text;
}

} // namespace tessera
