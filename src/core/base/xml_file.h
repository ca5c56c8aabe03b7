#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/base/atomic_file.h"
#include "core/base/io_error.h"

namespace tessera {

// Missing is a file that does not exist; Malformed one that exists but cannot
// be read (not a regular file, no permission) or is not well-formed XML.
enum class XmlLoadStatus { Loaded, Missing, Malformed };

struct [[nodiscard]] XmlLoadResult {
    XmlLoadStatus status = XmlLoadStatus::Missing;
    // For a malformed file: the file, the parser's (or the system's) reason
    // and, for XML that is not well-formed, the byte offset.
    std::optional<IoError> error;

    bool loaded() const { return status == XmlLoadStatus::Loaded; }
    bool malformed() const { return status == XmlLoadStatus::Malformed; }
};

// Who makes sure that no attribute of an element stands twice: the loader,
// for every element; or, in a table file, the loader for the root element
// and the readers for the sections and rows they read (RowAttributes sees
// every attribute of a row anyway, and a second walk over thousands of them
// would cost the compiler more than the rest of its checks together).
enum class AttributeCheck { Everywhere, RootOnlyRowsByReader };

// Loads a file of the system and refuses what is not well-formed XML 1.0
// with the reason and the byte offset: besides the parser's own errors, a
// second top-level element, text outside the root, a NUL character, an
// undefined entity or an '&' not escaped, a reference to a character XML
// does not allow (the control characters 1 to 31 excepted: the writer keeps
// a typed one as a reference) and a duplicate attribute. Every element text
// and attribute value reads exactly as written, blanks included; the
// indentation between elements is no text. Comments are kept as nodes, so a
// reader that walks child nodes sees what a hand-edited file holds; an XML
// declaration is not kept as a node. A file is UTF-8 (bytes that are not are
// refused where they stand), UTF-16 by its byte order mark, or in the
// encoding its declaration names: windows-1252, ISO-8859-1 and US-ASCII are
// read as such, any other is refused; whatever a file holds reaches its
// reader as UTF-8. loadXmlFile finds the program's fixed names in any letter
// case (findNameInAnyCase; two spellings are refused, naming both) and
// completes a switch a killed writer left in the folder first.
XmlLoadResult loadXmlFile(const std::filesystem::path& path, pugi::xml_document& document,
                          AttributeCheck attributes = AttributeCheck::Everywhere);
XmlLoadResult loadXmlText(std::string_view text, pugi::xml_document& document,
                          AttributeCheck attributes = AttributeCheck::Everywhere);

// The name of the first attribute of element that an earlier one already
// has; nullptr when every name stands once.
const char* duplicateAttribute(pugi::xml_node element);

// An element that holds an attribute twice, as a reader met it.
struct DuplicateAttribute {
    pugi::xml_node element;
    std::string name;
};

// The error of a file whose element holds an attribute twice.
IoError duplicateAttributeError(const std::filesystem::path& file, pugi::xml_node element, std::string_view name);
IoError duplicateAttributeError(const std::filesystem::path& file, const DuplicateAttribute& duplicate);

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
// What XML would read back otherwise (a carriage return in a text; tab,
// carriage return and line feed in an attribute) is written as a character
// reference, so every text reads back exactly as typed.
std::string serializeXml(const pugi::xml_document& document);

// Why a text cannot go into a file: it holds a character no configuration
// file can keep (unkeepableCharacter), which the file would lose without a
// word, or bytes that are not UTF-8, for which the file would be refused. "BACnet_Read row 3, Mnemonic: ..." for where
// = "BACnet_Read row 3, Mnemonic"; nullopt for a text that can go.
std::optional<std::string> unkeepableTextReason(std::string_view where, std::string_view text);

// Writes the document atomically; a file of the program's own fixed name
// is found in any letter case (NameCase).
IoResult saveXmlFile(const pugi::xml_document& document, const std::filesystem::path& path,
                     NameCase names = NameCase::Exact);

inline constexpr std::string_view kVersionComment = "SW_VERSION = 1.001";

} // namespace tessera
