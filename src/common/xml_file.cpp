#include "common/xml_file.h"

#include <sstream>

#include "common/atomic_file.h"

namespace tessera {
namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments;

XmlLoadResult describe(const pugi::xml_parse_result& parsed, const std::filesystem::path& file)
{
    if (parsed) return {XmlLoadStatus::Loaded, {}};
    return {XmlLoadStatus::Malformed, IoError{file, parsed.description(), static_cast<std::size_t>(parsed.offset)}};
}

// An empty file parses as an empty document but holds no root: it is as
// unreadable for us as a truncated one.
XmlLoadResult checkedForRoot(XmlLoadResult result, const pugi::xml_document& document,
                             const std::filesystem::path& file)
{
    if (result.loaded() && !document.first_child()) {
        return {XmlLoadStatus::Malformed, IoError{file, "no root element", std::size_t{0}}};
    }
    return result;
}

} // namespace

XmlLoadResult loadXmlFile(const std::filesystem::path& path, pugi::xml_document& document)
{
    document.reset();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {XmlLoadStatus::Missing, {}};
    // pugixml reads the file into its own buffer: one copy, not three.
    const auto parsed = document.load_file(path.c_str(), kParseOptions);
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
        return {XmlLoadStatus::Malformed, IoError{path, lastSystemReason(), {}}};
    }
    return checkedForRoot(describe(parsed, path), document, path);
}

XmlLoadResult loadXmlText(std::string_view text, pugi::xml_document& document)
{
    document.reset();
    const auto parsed = document.load_buffer(text.data(), text.size(), kParseOptions);
    return checkedForRoot(describe(parsed, {}), document, {});
}

pugi::xml_node firstNode(const pugi::xml_document& document)
{
    return document.first_child();
}

pugi::xml_node childElement(pugi::xml_node parent, std::string_view name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) return child;
    }
    return {};
}

std::string elementText(pugi::xml_node element)
{
    return element.text().get();
}

std::optional<std::string> attributeText(pugi::xml_node element, std::string_view name)
{
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        if (name == attribute.name()) return std::string(attribute.value());
    }
    return std::nullopt;
}

pugi::xml_node startConfigurationDocument(pugi::xml_document& document, std::string_view rootName)
{
    pugi::xml_node root = startPlainDocument(document, rootName);
    document.append_child(pugi::node_comment).set_value(std::string(kVersionComment).c_str());
    return root;
}

pugi::xml_node startPlainDocument(pugi::xml_document& document, std::string_view rootName)
{
    document.reset();
    return document.append_child(std::string(rootName).c_str());
}

pugi::xml_node appendTextElement(pugi::xml_node parent, std::string_view name, std::string_view text)
{
    pugi::xml_node element = parent.append_child(std::string(name).c_str());
    element.text().set(std::string(text).c_str());
    return element;
}

std::string serializeXml(const pugi::xml_document& document)
{
    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

IoResult saveXmlFile(const pugi::xml_document& document, const std::filesystem::path& path)
{
    return writeFileAtomically(path, serializeXml(document));
}

} // namespace tessera
