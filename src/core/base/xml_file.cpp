#include "core/base/xml_file.h"

#include "core/base/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

#include "core/base/atomic_file.h"
#include "core/base/file_names.h"
#include "core/base/text_decoding.h"

namespace tessera {
namespace {

// A text that is the only child of its element is kept even when it is
// blanks only: "   " is a device name, the indentation between elements is
// not. A fragment keeps the text outside the root as a node, so that it can
// be refused.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

// Where a document is not well-formed: the byte offset and the reason.
struct Problem {
    std::size_t offset;
    OwnReason reason;
};

XmlLoadResult refused(const std::filesystem::path& file, Problem problem)
{
    return {XmlLoadStatus::Malformed, ioError(file, std::move(problem.reason), problem.offset)};
}

std::size_t offsetOf(pugi::xml_node node)
{
    return static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
}

// UTF-16 and UTF-32 files (by their byte order mark, or a NUL byte beside
// the first '<') are converted to UTF-8 by the parser before it reads them:
// the byte scans below do not apply to them.
bool isWideEncoding(std::string_view bytes)
{
    if (bytes.size() < 2) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    return (b0 == 0xFE && b1 == 0xFF) || (b0 == 0xFF && b1 == 0xFE) || b0 == 0 || b1 == 0;
}

// XML's characters. The control characters 1 to 31 are allowed as well (as
// XML 1.1 does): the writer keeps a typed one as a reference rather than
// lose it, and what it writes must read back.
bool allowedCharacter(std::uint32_t c)
{
    return (c >= 0x1 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

struct ReferenceReason {
    const char* text;
    IoReason kind;
};
constexpr ReferenceReason kUnknownReason = {"undefined entity or '&' not escaped", IoReason::XmlUndefinedEntity};
constexpr ReferenceReason kBadCharacterReason = {"reference to a character XML does not allow",
                                                 IoReason::XmlBadCharacterReference};

// Why the '&' that text starts with is no reference XML reads; nullptr when it is one.
const ReferenceReason* referenceProblem(std::string_view text)
{
    text.remove_prefix(1);
    for (std::string_view entity : {"lt;", "gt;", "amp;", "quot;", "apos;"}) {
        if (text.starts_with(entity)) return nullptr;
    }
    if (!text.starts_with('#')) return &kUnknownReason;
    text.remove_prefix(1);
    const bool hex = text.starts_with('x');
    if (hex) text.remove_prefix(1);
    std::uint32_t code = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] != ';'; ++digits) {
        const char c = text[digits];
        std::uint32_t value = 0;
        if (c >= '0' && c <= '9') {
            value = static_cast<std::uint32_t>(c - '0');
        } else if (hex && c >= 'a' && c <= 'f') {
            value = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (hex && c >= 'A' && c <= 'F') {
            value = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return &kUnknownReason;
        }
        // Beyond Unicode it stays beyond, without overflowing.
        if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + value;
    }
    if (digits == 0 || digits == text.size()) return &kUnknownReason;
    return allowedCharacter(code) ? nullptr : &kBadCharacterReason;
}

// The parser would end the document at a NUL byte and ignore the rest.
std::optional<Problem> nulByte(std::string_view bytes)
{
    const void* nul = std::memchr(bytes.data(), 0, bytes.size());
    if (!nul) return std::nullopt;
    return Problem{static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()),
                   {"NUL character", IoReason::XmlNulCharacter}};
}

// True when some '&' of the bytes starts no valid reference. It may stand in
// a comment, a CDATA section or a processing instruction, where it is plain
// text: badReferenceInValues tells.
bool hasSuspiciousAmpersand(std::string_view bytes)
{
    for (std::size_t at = bytes.find('&'); at != std::string_view::npos; at = bytes.find('&', at + 1)) {
        if (referenceProblem(bytes.substr(at))) return true;
    }
    return false;
}

// Visits every node below top in document order, without recursion (a
// hostile file may nest deeply), until visit returns true; true then.
template <typename Visit> bool anyNode(pugi::xml_node top, Visit&& visit)
{
    pugi::xml_node node = top.first_child();
    while (node) {
        if (visit(node)) return true;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (!node || node == top) return false;
        }
        node = node.next_sibling();
    }
    return false;
}

// The first bad reference in an element text or attribute value of a
// document parsed without decoding references, in the bytes at base.
std::optional<Problem> badReferenceInValues(const pugi::xml_document& raw, std::string_view base)
{
    std::optional<Problem> found;
    const auto check = [&](const char* value, pugi::xml_node node) {
        const std::string_view text(value);
        for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
            if (const ReferenceReason* reason = referenceProblem(text.substr(at))) {
                const std::less_equal<const char*> notAfter;
                const bool inBase = notAfter(base.data(), value) && !notAfter(base.data() + base.size(), value);
                found = Problem{(inBase ? static_cast<std::size_t>(value - base.data()) : offsetOf(node)) + at,
                                {reason->text, reason->kind}};
                return true;
            }
        }
        return false;
    };
    anyNode(raw, [&](pugi::xml_node node) {
        if (node.type() == pugi::node_pcdata) return check(node.value(), node);
        if (node.type() != pugi::node_element) return false;
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            if (check(attribute.value(), node)) return true;
        }
        return false;
    });
    return found;
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// One root element and nothing but comments, processing instructions and
// blanks beside it.
std::optional<Problem> topLevelProblem(const pugi::xml_document& document)
{
    pugi::xml_node root;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element) {
            if (root) return Problem{offsetOf(node), {"more than one top-level element", IoReason::XmlSecondRoot}};
            root = node;
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) && !isBlank(node.value())) {
            return Problem{offsetOf(node), {"text outside the root element", IoReason::XmlTextOutsideRoot}};
        }
    }
    if (!root) return Problem{0, {"no root element", IoReason::XmlNoRoot}};
    return std::nullopt;
}

std::optional<IoError> attributeProblem(const pugi::xml_document& document, const std::filesystem::path& file,
                                        AttributeCheck attributes)
{
    std::optional<IoError> problem;
    const auto check = [&](pugi::xml_node node) {
        if (node.type() != pugi::node_element) return false;
        if (const char* name = duplicateAttribute(node)) problem = duplicateAttributeError(file, node, name);
        return problem.has_value();
    };
    if (attributes == AttributeCheck::Everywhere) {
        anyNode(document, check);
    } else {
        check(document.document_element());
    }
    return problem;
}

// Memory of the parser's own allocator, so that the document can own the
// bytes it is parsed from in place: one read, no copy.
class ParserBuffer {
public:
    ParserBuffer() = default;
    ~ParserBuffer()
    {
        if (data_) pugi::get_memory_deallocation_function()(data_);
    }
    ParserBuffer(const ParserBuffer&) = delete;
    ParserBuffer& operator=(const ParserBuffer&) = delete;

    char* resize(std::size_t size)
    {
        auto* grown = static_cast<char*>(pugi::get_memory_allocation_function()(std::max<std::size_t>(size, 1)));
        if (!grown) throw std::bad_alloc();
        if (data_) {
            std::memcpy(grown, data_, std::min(size, capacity_));
            pugi::get_memory_deallocation_function()(data_);
        }
        data_ = grown;
        capacity_ = size;
        return data_;
    }
    char* data() const { return data_; }
    char* release() { return std::exchange(data_, nullptr); }

private:
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

// The encodings of one byte per character that a file may declare and is
// read in; without a declaration (or declaring UTF-8) a file is UTF-8.
enum class ByteEncoding { Utf8, Latin1, Windows1252, Ascii };

struct DeclaredEncoding {
    ByteEncoding encoding = ByteEncoding::Utf8;
    // The name as the declaration spells it, and where it stands; empty
    // without one.
    std::string name;
    std::size_t offset = 0;
    // A name this program does not read.
    bool unknown = false;
};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding of the XML declaration <?xml version="1.0" encoding="..."?>
// that the bytes start with, after a UTF-8 byte order mark if there is one.
DeclaredEncoding declaredEncoding(std::string_view bytes)
{
    const std::size_t start = bytes.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    std::string_view text = bytes.substr(start);
    if (!text.starts_with("<?xml") || text.size() < 6 || !isXmlBlank(text[5])) return {};
    text = text.substr(0, text.find("?>"));
    std::size_t at = text.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < text.size() && isXmlBlank(text[at])) ++at;
    if (at >= text.size() || text[at] != '=') return {};
    ++at;
    while (at < text.size() && isXmlBlank(text[at])) ++at;
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return {};
    const std::size_t end = text.find(text[at], at + 1);
    if (end == std::string_view::npos) return {};
    DeclaredEncoding declared;
    declared.name = std::string(text.substr(at + 1, end - at - 1));
    declared.offset = start + at + 1;
    const auto is = [&declared](std::initializer_list<std::string_view> names) {
        return std::any_of(names.begin(), names.end(),
                           [&declared](std::string_view name) { return sameTextIgnoringCase(declared.name, name); });
    };
    // A file whose bytes are not UTF-16 and says UTF-16 (a mistake some
    // writers make) is read as UTF-8, which its bytes must then be.
    if (is({"UTF-8", "UTF8", "UTF-16", "UTF16"})) {
        declared.encoding = ByteEncoding::Utf8;
    } else if (is({"ISO-8859-1", "ISO_8859-1", "ISO8859-1", "latin1", "l1", "IBM819", "CP819"})) {
        declared.encoding = ByteEncoding::Latin1;
    } else if (is({"windows-1252", "cp1252", "x-cp1252"})) {
        declared.encoding = ByteEncoding::Windows1252;
    } else if (is({"US-ASCII", "ASCII"})) {
        declared.encoding = ByteEncoding::Ascii;
    } else {
        declared.unknown = true;
    }
    return declared;
}

std::string byteText(unsigned char byte)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// "byte 0x81 is no character of windows-1252"
Problem noCharacterOf(std::size_t offset, unsigned char byte, const DeclaredEncoding& declared)
{
    return {offset,
            {"byte " + byteText(byte) + " is no character of " + declared.name,
             IoReason::NoCharacterOf,
             {byteText(byte), declared.name}}};
}

// Why bytes of one byte per character cannot be read in their declared
// encoding; or their text, in UTF-8, in out.
std::optional<Problem> fromByteEncoding(std::string_view bytes, const DeclaredEncoding& declared, std::string& out)
{
    out.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        if (declared.encoding == ByteEncoding::Ascii) return noCharacterOf(i, byte, declared);
        char32_t character = byte;
        if (byte <= 0x9F) {
            if (declared.encoding == ByteEncoding::Latin1) {
                // What Windows-1252 files say they are: a euro sign or a
                // quotation mark there is a control character in Latin-1.
                return Problem{i,
                               {"byte " + byteText(byte) + " is a control character in " + declared.name +
                                    " (in windows-1252 a letter or sign: then the declaration must say "
                                    "encoding=\"windows-1252\")",
                                IoReason::ControlCharacterIn,
                                {byteText(byte), declared.name}}};
            }
            std::size_t pos = i;
            character = decodeNext(TextEncoding::Windows1252, bytes, pos);
            if (character == kReplacementCharacter) return noCharacterOf(i, byte, declared);
        }
        appendUtf8(out, character);
    }
    return std::nullopt;
}

// The byte of the file where a character of its UTF-8 form starts: each
// byte of a file in an encoding of one byte per character is one character.
std::size_t offsetInFile(std::string_view utf8, std::size_t offset)
{
    offset = std::min(offset, utf8.size());
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A file of one byte per character as the parser takes it: its UTF-8 form
// in convertedBuffer; or the problem, with the offset in the file.
std::optional<Problem> encodingProblem(std::string_view bytes, ParserBuffer& convertedBuffer,
                                       std::size_t& convertedSize)
{
    const DeclaredEncoding declared = declaredEncoding(bytes);
    if (declared.unknown) {
        return Problem{declared.offset,
                       {"the encoding \"" + declared.name +
                            "\" is not read here: the file must be UTF-8, UTF-16, windows-1252 or ISO-8859-1",
                        IoReason::EncodingNotRead,
                        {declared.name}}};
    }
    if (declared.encoding == ByteEncoding::Utf8) {
        if (const auto bad = firstInvalidUtf8(bytes)) {
            const std::string byte = byteText(static_cast<unsigned char>(bytes[*bad]));
            return Problem{*bad,
                           {"byte " + byte +
                                " is not UTF-8 (a file in another encoding must name it in its XML declaration, such "
                                "as <?xml version=\"1.0\" encoding=\"windows-1252\"?>)",
                            IoReason::NotUtf8,
                            {byte}}};
        }
        return std::nullopt;
    }
    if (bytes.starts_with(kUtf8Mark)) {
        return Problem{declared.offset,
                       {"the file declares " + declared.name + " but starts with UTF-8's byte order mark",
                        IoReason::DeclaredButUtf8Mark,
                        {declared.name}}};
    }
    std::string text;
    if (auto problem = fromByteEncoding(bytes, declared, text)) return problem;
    std::memcpy(convertedBuffer.resize(text.size()), text.data(), text.size());
    convertedSize = text.size();
    return std::nullopt;
}

// The checks of a text in UTF-8 (or UTF-16 and UTF-32, which the parser
// converts itself), offsets in those bytes.
std::optional<IoError> parseText(ParserBuffer& buffer, std::size_t size, pugi::xml_document& document,
                                 const std::filesystem::path& file, AttributeCheck attributes, bool wide)
{
    const std::string_view bytes(buffer.data(), size);
    const auto problemError = [&file](Problem problem) {
        return ioError(file, std::move(problem.reason), problem.offset);
    };
    if (!wide) {
        if (auto nul = nulByte(bytes)) return problemError(*nul);
    }
    // The bytes are UTF-8 by now, also those of a file declared otherwise.
    const pugi::xml_encoding encoding = wide ? pugi::encoding_auto : pugi::encoding_utf8;
    if (wide || hasSuspiciousAmpersand(bytes)) {
        // Rare: parse a copy without decoding references to see whether the
        // '&' stands in a text or a value.
        std::string copy(bytes);
        pugi::xml_document raw;
        if (raw.load_buffer_inplace(copy.data(), copy.size(), kParseOptions & ~pugi::parse_escapes, encoding)) {
            if (auto problem = badReferenceInValues(raw, copy)) return problemError(*problem);
        }
    }

    const auto parsed = document.load_buffer_inplace_own(buffer.release(), size, kParseOptions, encoding);
    if (!parsed) {
        return ioError(file, {parsed.description(), IoReason::XmlParser, {std::to_string(parsed.status)}},
                       static_cast<std::size_t>(parsed.offset));
    }
    if (auto topLevel = topLevelProblem(document)) return problemError(*topLevel);
    return attributeProblem(document, file, attributes);
}

XmlLoadResult parseChecked(ParserBuffer& buffer, std::size_t size, pugi::xml_document& document,
                           const std::filesystem::path& file, AttributeCheck attributes)
{
    const std::string_view bytes(buffer.data(), size);
    const bool wide = isWideEncoding(bytes);
    // A file declared in an encoding of one byte per character is read in
    // its UTF-8 form; no byte that is not UTF-8 ever reaches a table.
    ParserBuffer converted;
    std::size_t convertedSize = 0;
    if (!wide) {
        if (auto problem = encodingProblem(bytes, converted, convertedSize)) return refused(file, *problem);
    }
    const bool isConverted = converted.data() != nullptr;
    // The converted text's offsets are told as the file's.
    std::string utf8;
    if (isConverted) utf8.assign(converted.data(), convertedSize);
    std::optional<IoError> problem = isConverted
                                         ? parseText(converted, convertedSize, document, file, attributes, false)
                                         : parseText(buffer, size, document, file, attributes, wide);
    if (!problem) return {XmlLoadStatus::Loaded, {}};
    document.reset();
    if (isConverted && problem->offset) problem->offset = offsetInFile(utf8, *problem->offset);
    return {XmlLoadStatus::Malformed, std::move(problem)};
}

} // namespace

XmlLoadResult loadXmlFile(const std::filesystem::path& path, pugi::xml_document& document, AttributeCheck attributes)
{
    document.reset();
    // The program's files by their fixed names, in any letter case; a
    // switch that a killed writer left half done is completed before reading.
    const FoundName found = findNameInAnyCase(path);
    if (found.clash) return {XmlLoadStatus::Malformed, found.clash};
    completeInterruptedSwitchIfFree(found.path.parent_path().empty() ? std::filesystem::path(".")
                                                                     : found.path.parent_path());
    ParserBuffer buffer;
    const FileRead read =
        readFileInto(found.path, kAnySize, [&buffer](std::size_t size) { return buffer.resize(size); });
    if (read.status == FileRead::Status::Missing) return {XmlLoadStatus::Missing, {}};
    if (!read.read()) return {XmlLoadStatus::Malformed, read.error};
    return parseChecked(buffer, read.size, document, found.path, attributes);
}

XmlLoadResult loadXmlText(std::string_view text, pugi::xml_document& document, AttributeCheck attributes)
{
    document.reset();
    ParserBuffer buffer;
    std::memcpy(buffer.resize(text.size()), text.data(), text.size());
    return parseChecked(buffer, text.size(), document, {}, attributes);
}

const char* duplicateAttribute(pugi::xml_node element)
{
    const pugi::xml_attribute first = element.first_attribute();
    std::size_t count = 0;
    for (pugi::xml_attribute attribute = first; attribute; attribute = attribute.next_attribute()) ++count;
    if (count < 2) return nullptr;
    if (count <= 16) {
        for (pugi::xml_attribute later = first.next_attribute(); later; later = later.next_attribute()) {
            for (pugi::xml_attribute earlier = first; earlier != later; earlier = earlier.next_attribute()) {
                if (std::strcmp(earlier.name(), later.name()) == 0) return later.name();
            }
        }
        return nullptr;
    }
    // Many attributes (a file made by hand or to do harm): sorted, not pairwise.
    std::vector<const char*> names;
    for (pugi::xml_attribute attribute = first; attribute; attribute = attribute.next_attribute()) {
        names.push_back(attribute.name());
    }
    std::sort(names.begin(), names.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
    const auto same = std::adjacent_find(names.begin(), names.end(),
                                         [](const char* a, const char* b) { return std::strcmp(a, b) == 0; });
    return same == names.end() ? nullptr : *same;
}

IoError duplicateAttributeError(const std::filesystem::path& file, pugi::xml_node element, std::string_view name)
{
    return ioError(file,
                   {"duplicate attribute " + std::string(name), IoReason::XmlDuplicateAttribute, {std::string(name)}},
                   offsetOf(element));
}

IoError duplicateAttributeError(const std::filesystem::path& file, const DuplicateAttribute& duplicate)
{
    return duplicateAttributeError(file, duplicate.element, duplicate.name);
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
    std::string bytes = out.str();
    // The writer escapes tab, CR and LF in attributes but writes a CR in a
    // text as it is, and a reader turns it into a line feed. Only texts can
    // hold one: names cannot, and the one comment is ours.
    if (bytes.find('\r') == std::string::npos) return bytes;
    std::string escaped;
    escaped.reserve(bytes.size() + 16);
    for (const char c : bytes) {
        if (c == '\r') {
            escaped += "&#13;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> unkeepableTextReason(std::string_view where, std::string_view text)
{
    if (unkeepableCharacter(text)) {
        return std::string(where) + ": a character no configuration file can keep (NUL, U+FFFE or U+FFFF)";
    }
    // A workbook made by another program may hold such bytes: written, the
    // file would be refused when read.
    if (const auto bad = firstInvalidUtf8(text)) {
        return std::string(where) + ": byte " + byteText(static_cast<unsigned char>(text[*bad])) +
               " is not UTF-8, which no configuration file keeps";
    }
    return std::nullopt;
}

IoResult saveXmlFile(const pugi::xml_document& document, const std::filesystem::path& path, NameCase names)
{
    return writeFileAtomically(path, serializeXml(document), names);
}

} // namespace tessera
