#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "common/io_error.h"

namespace tessera {

enum class XmlLoadStatus { Loaded, Missing, Malformed };

struct [[nodiscard]] XmlLoadResult {
    XmlLoadStatus status = XmlLoadStatus::Missing;
    // For a malformed file: the file, the parser's (or the system's) reason
    // and the parser's byte offset.
    std::optional<IoError> error;

    bool loaded() const { return status == XmlLoadStatus::Loaded; }
    bool malformed() const { return status == XmlLoadStatus::Malformed; }
};

// Loads a file of the system. Comments are kept as nodes, so a reader that
// walks child nodes sees what a hand-edited file holds; an XML declaration is
// not kept as a node.
XmlLoadResult loadXmlFile(const std::filesystem::path& path, pugi::xml_document& document);
XmlLoadResult loadXmlText(std::string_view text, pugi::xml_document& document);

// The document's first node, which the readers take as the root without
// checking its name; it may be a comment in a hand-edited file.
pugi::xml_node firstNode(const pugi::xml_document& document);

// The first child element of that name; empty (false) when missing.
pugi::xml_node childElement(pugi::xml_node parent, std::string_view name);

// The text of an element: its first text child, empty when it has none.
std::string elementText(pugi::xml_node element);

// The attribute's text, or nullopt when the element has no attribute of that name.
std::optional<std::string> attributeText(pugi::xml_node element, std::string_view name);

// Starts a configuration document: clears it, adds the root element and,
// at document level after it, the comment that names the writing version.
pugi::xml_node startConfigurationDocument(pugi::xml_document& document, std::string_view rootName);

// Starts the settings file's document: the root element alone.
pugi::xml_node startPlainDocument(pugi::xml_document& document, std::string_view rootName);

// Appends <name>text</name> to parent.
pugi::xml_node appendTextElement(pugi::xml_node parent, std::string_view name, std::string_view text);

// The bytes written for a document: UTF-8, no declaration, no indentation.
std::string serializeXml(const pugi::xml_document& document);

// Writes the document atomically.
IoResult saveXmlFile(const pugi::xml_document& document, const std::filesystem::path& path);

inline constexpr std::string_view kVersionComment = "SW_VERSION = 1.001";

} // namespace tessera
