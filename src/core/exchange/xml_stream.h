#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Reads an XML document front to back, one tag or text at a time, without
// building it: its reader keeps only what it wants, so a part of a workbook
// that unpacks into millions of elements costs no memory, and the reading
// can stop wherever the reader has seen enough.
//
// What it has read is checked as an XML parser checks it: tags close in the
// order they opened, one root element, quoted attribute values, UTF-8
// throughout. A document type declaration is refused (no part of an Office
// Open XML package holds one), so no entity beyond XML's five is known; a
// reference it does not know stays as it is written.
class XmlStream {
public:
    enum class Token { StartTag, EndTag, Text, End, Failed };

    // The document in UTF-8, with or without a byte-order mark; it must
    // outlive the stream.
    explicit XmlStream(std::string_view document);

    // The next tag or text; End after the root element's end tag; Failed,
    // for good, at the first fault. An empty element gives its start tag and
    // then its end tag.
    Token next();

    // StartTag and EndTag: the element's name without its namespace prefix;
    // empty for a text.
    std::string_view name() const { return name_; }
    // The elements open, the root counting 1: a start or end tag's own
    // element included, for a text the element holding it.
    std::size_t depth() const { return depth_; }
    // StartTag: the attribute of that name (without its prefix), its
    // references decoded and its blanks, tabs and line ends as blanks.
    std::optional<std::string> attribute(std::string_view name) const;
    // Text: appends the text, its references decoded and its line ends as
    // LF, while out stays within limit bytes; false when it did not fit.
    bool appendText(std::string& out, std::size_t limit) const;
    // Failed: what is wrong and where, such as "an end tag that closes no
    // element at offset 120".
    const std::string& problem() const { return problem_; }

private:
    struct RawAttribute {
        std::string_view name;
        std::string_view value;
    };

    Token fail(std::string_view what, std::size_t offset);
    Token startTag();
    Token endTag();
    bool declarationIsUtf8(std::string_view declaration) const;

    std::string_view document_;
    std::size_t position_ = 0;
    std::vector<std::string_view> open_;
    std::vector<RawAttribute> attributes_;
    std::string_view name_;
    std::string_view text_;
    bool cdata_ = false;
    std::size_t depth_ = 0;
    bool endPending_ = false;
    bool rootSeen_ = false;
    bool failed_ = false;
    std::string problem_;
};

} // namespace tessera
