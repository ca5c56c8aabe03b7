#include "core/exchange/xml_stream.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "core/base/text.h"
#include "core/base/text_decoding.h"

namespace tessera {
namespace {

// Deeper than any part of a workbook nests, and few enough that the open
// names stay a few kilobytes.
constexpr std::size_t kMaxDepth = 128;
// More than any element of a workbook part carries.
constexpr std::size_t kMaxAttributes = 256;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsName(char c)
{
    return isBlank(c) || c == '/' || c == '>' || c == '=';
}

std::string_view withoutPrefix(std::string_view name)
{
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The character a reference names: "amp", "#38", "#x26"; nullopt for any
// other name and for a number that names no character XML allows.
std::optional<char32_t> referencedCharacter(std::string_view name)
{
    if (name == "lt") return U'<';
    if (name == "gt") return U'>';
    if (name == "amp") return U'&';
    if (name == "quot") return U'"';
    if (name == "apos") return U'\'';
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(value);
}

enum class Kind { Text, Cdata, Attribute };

// Appends raw as XML reads it: line ends as LF (CR LF and a lone CR), for an
// attribute blanks, tabs and line ends as blanks, references decoded except
// in a CDATA section. False, with out within limit, when it did not fit.
bool appendDecoded(std::string& out, std::string_view raw, Kind kind, std::size_t limit)
{
    const auto put = [&](std::string_view piece) {
        if (out.size() + piece.size() > limit) return false;
        out.append(piece);
        return true;
    };
    std::string character;
    for (std::size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '&' && kind != Kind::Cdata) {
            const std::size_t semicolon = raw.find(';', i + 1);
            const std::optional<char32_t> referenced = semicolon == std::string_view::npos
                                                           ? std::nullopt
                                                           : referencedCharacter(raw.substr(i + 1, semicolon - i - 1));
            character.clear();
            if (referenced) appendUtf8(character, *referenced);
            if (!put(referenced ? std::string_view(character) : std::string_view("&"))) return false;
            i = referenced ? semicolon + 1 : i + 1;
        } else if (c == '\r') {
            if (!put(kind == Kind::Attribute ? " " : "\n")) return false;
            i += i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
        } else if (kind == Kind::Attribute && (c == '\n' || c == '\t')) {
            if (!put(" ")) return false;
            ++i;
        } else {
            // Up to the next character that needs a look of its own.
            std::size_t end = i + 1;
            while (end < raw.size() && raw[end] != '\r' &&
                   (kind == Kind::Cdata ||
                    (raw[end] != '&' && (kind == Kind::Text || (raw[end] != '\n' && raw[end] != '\t'))))) {
                ++end;
            }
            if (!put(raw.substr(i, end - i))) return false;
            i = end;
        }
    }
    return true;
}

} // namespace

XmlStream::XmlStream(std::string_view document) : document_(document)
{
    if (document_.starts_with("\xEF\xBB\xBF")) position_ = 3;
    if (const std::optional<std::size_t> invalid = firstInvalidUtf8(document_)) fail("not UTF-8", *invalid);
}

XmlStream::Token XmlStream::fail(std::string_view what, std::size_t offset)
{
    if (!failed_) problem_ = std::string(what) + " at offset " + std::to_string(offset);
    failed_ = true;
    return Token::Failed;
}

XmlStream::Token XmlStream::next()
{
    if (failed_) return Token::Failed;
    if (endPending_) {
        endPending_ = false;
        depth_ = open_.size();
        open_.pop_back();
        return Token::EndTag;
    }
    for (;;) {
        if (position_ >= document_.size()) {
            if (!open_.empty()) return fail("an element that is not closed", document_.size());
            if (!rootSeen_) return fail("no root element", document_.size());
            return Token::End;
        }
        const std::string_view rest = document_.substr(position_);
        if (rest.front() != '<') {
            const std::size_t length = std::min(rest.find('<'), rest.size());
            text_ = rest.substr(0, length);
            cdata_ = false;
            const std::size_t at = position_;
            position_ += length;
            if (!open_.empty()) {
                name_ = {};
                depth_ = open_.size();
                return Token::Text;
            }
            if (!std::all_of(text_.begin(), text_.end(), isBlank)) return fail("text outside the root element", at);
            continue;
        }
        if (rest.starts_with("<!--")) {
            const std::size_t close = rest.find("-->", 4);
            if (close == std::string_view::npos) return fail("a comment that is not closed", position_);
            position_ += close + 3;
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t close = rest.find("]]>", 9);
            if (close == std::string_view::npos) return fail("a CDATA section that is not closed", position_);
            if (open_.empty()) return fail("text outside the root element", position_);
            text_ = rest.substr(9, close - 9);
            cdata_ = true;
            name_ = {};
            position_ += close + 3;
            depth_ = open_.size();
            return Token::Text;
        }
        if (rest.starts_with("<?")) {
            const std::size_t close = rest.find("?>", 2);
            if (close == std::string_view::npos) return fail("a processing instruction that is not closed", position_);
            const std::string_view instruction = rest.substr(2, close - 2);
            if (instruction.starts_with("xml") && (instruction.size() == 3 || isBlank(instruction[3])) &&
                !declarationIsUtf8(instruction)) {
                return fail("an encoding other than UTF-8 declared", position_);
            }
            position_ += close + 2;
            continue;
        }
        if (rest.starts_with("<!")) return fail("a document type declaration, which no workbook part holds", position_);
        return rest.starts_with("</") ? endTag() : startTag();
    }
}

bool XmlStream::declarationIsUtf8(std::string_view declaration) const
{
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return true;
    const std::size_t quote = declaration.find_first_of("\"'", at);
    if (quote == std::string_view::npos) return false;
    const std::size_t close = declaration.find(declaration[quote], quote + 1);
    if (close == std::string_view::npos) return false;
    const std::string_view encoding = declaration.substr(quote + 1, close - quote - 1);
    // A UTF-16 part reaches the stream converted to UTF-8.
    return sameTextIgnoringCase(encoding, "UTF-8") || sameTextIgnoringCase(encoding, "UTF8") ||
           sameTextIgnoringCase(encoding, "UTF-16");
}

XmlStream::Token XmlStream::startTag()
{
    const std::size_t start = position_;
    std::size_t i = position_ + 1;
    while (i < document_.size() && !endsName(document_[i])) ++i;
    const std::string_view name = document_.substr(position_ + 1, i - position_ - 1);
    if (name.empty()) return fail("a tag without a name", start);
    if (rootSeen_ && open_.empty()) return fail("a second root element", start);
    attributes_.clear();
    bool empty = false;
    for (;;) {
        const std::size_t before = i;
        while (i < document_.size() && isBlank(document_[i])) ++i;
        if (i >= document_.size()) return fail("a tag that is not closed", start);
        if (document_[i] == '>') {
            ++i;
            break;
        }
        if (document_[i] == '/') {
            if (i + 1 >= document_.size() || document_[i + 1] != '>') return fail("a '/' inside a tag", i);
            i += 2;
            empty = true;
            break;
        }
        if (i == before) return fail("attributes without a blank between them", i);
        const std::size_t nameStart = i;
        while (i < document_.size() && !endsName(document_[i])) ++i;
        const std::string_view attributeName = document_.substr(nameStart, i - nameStart);
        if (attributeName.empty()) return fail("an attribute without a name", nameStart);
        while (i < document_.size() && isBlank(document_[i])) ++i;
        if (i >= document_.size() || document_[i] != '=') return fail("an attribute without a value", nameStart);
        ++i;
        while (i < document_.size() && isBlank(document_[i])) ++i;
        if (i >= document_.size() || (document_[i] != '"' && document_[i] != '\'')) {
            return fail("an attribute value without quotes", i);
        }
        const std::size_t close = document_.find(document_[i], i + 1);
        if (close == std::string_view::npos) return fail("an attribute value that is not closed", i);
        const std::string_view value = document_.substr(i + 1, close - i - 1);
        if (value.find('<') != std::string_view::npos) return fail("a '<' inside an attribute value", i);
        if (attributes_.size() == kMaxAttributes) return fail("a tag with too many attributes", start);
        attributes_.push_back({withoutPrefix(attributeName), value});
        i = close + 1;
    }
    if (open_.size() == kMaxDepth) return fail("elements nested too deeply", start);
    open_.push_back(name);
    rootSeen_ = true;
    name_ = withoutPrefix(name);
    depth_ = open_.size();
    endPending_ = empty;
    position_ = i;
    return Token::StartTag;
}

XmlStream::Token XmlStream::endTag()
{
    const std::size_t start = position_;
    std::size_t i = position_ + 2;
    while (i < document_.size() && !endsName(document_[i])) ++i;
    const std::string_view name = document_.substr(position_ + 2, i - position_ - 2);
    while (i < document_.size() && isBlank(document_[i])) ++i;
    if (i >= document_.size() || document_[i] != '>') return fail("an end tag that is not closed", start);
    if (open_.empty() || open_.back() != name) return fail("an end tag that closes no open element", start);
    name_ = withoutPrefix(name);
    depth_ = open_.size();
    open_.pop_back();
    position_ = i + 1;
    return Token::EndTag;
}

std::optional<std::string> XmlStream::attribute(std::string_view name) const
{
    for (const RawAttribute& attribute : attributes_) {
        if (attribute.name != name) continue;
        std::string value;
        appendDecoded(value, attribute.value, Kind::Attribute, attribute.value.size());
        return value;
    }
    return std::nullopt;
}

bool XmlStream::appendText(std::string& out, std::size_t limit) const
{
    return appendDecoded(out, text_, cdata_ ? Kind::Cdata : Kind::Text, limit);
}

} // namespace tessera
