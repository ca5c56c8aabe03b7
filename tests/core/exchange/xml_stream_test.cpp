// Reading XML as a stream of tags and texts: what a document gives, and the
// faults that stop the reading where they are.
#include <gtest/gtest.h>

#include "core/exchange/xml_stream.h"

namespace tessera {
namespace {

// Every token as "<name@depth a=value>", "</name@depth>" or "'text'", then
// "end" or the problem; attributes: the ones shown of a start tag.
std::vector<std::string> tokens(std::string_view document, std::vector<std::string_view> attributes = {})
{
    XmlStream xml(document);
    std::vector<std::string> seen;
    for (;;) {
        switch (xml.next()) {
        case XmlStream::Token::StartTag: {
            std::string tag = "<" + std::string(xml.name()) + "@" + std::to_string(xml.depth());
            for (std::string_view name : attributes) {
                if (const std::optional<std::string> value = xml.attribute(name)) {
                    tag += " " + std::string(name) + "=" + *value;
                }
            }
            seen.push_back(tag + ">");
            break;
        }
        case XmlStream::Token::EndTag:
            seen.push_back("</" + std::string(xml.name()) + "@" + std::to_string(xml.depth()) + ">");
            break;
        case XmlStream::Token::Text: {
            std::string text;
            EXPECT_TRUE(xml.appendText(text, 1000));
            seen.push_back("'" + text + "'");
            break;
        }
        case XmlStream::Token::End:
            seen.push_back("end");
            return seen;
        case XmlStream::Token::Failed:
            seen.push_back(xml.problem());
            return seen;
        }
    }
}

TEST(XmlStream, GivesTagsTextsAndAttributesAsAnXmlParserReadsThem)
{
    const std::string document = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                 "<x:sst xmlns:x=\"urn:x\" count='2' note=\"a\tb\r\nc &lt;&#x41;\"><!-- a note -->"
                                 "<x:si><x:t xml:space=\"preserve\">a &amp; b&#x41;&#66;&unknown; &#0; c\r\nd\re</x:t>"
                                 "</x:si><si/><t><![CDATA[<raw> &amp;\r\n]]></t></x:sst>\n<?end?>";
    const std::vector<std::string> expected = {"<sst@1 count=2 note=a b c <A>",
                                               "<si@2>",
                                               "<t@3 space=preserve>",
                                               "'a & bAB&unknown; &#0; c\nd\ne'",
                                               "</t@3>",
                                               "</si@2>",
                                               "<si@2>",
                                               "</si@2>",
                                               "<t@2>",
                                               "'<raw> &amp;\n'",
                                               "</t@2>",
                                               "</sst@1>",
                                               "end"};
    EXPECT_EQ(tokens(document, {"count", "note", "space"}), expected);

    // A text that does not fit stops within the limit.
    XmlStream xml("<t>abcdef</t>");
    ASSERT_EQ(xml.next(), XmlStream::Token::StartTag);
    ASSERT_EQ(xml.next(), XmlStream::Token::Text);
    std::string text = "x";
    EXPECT_FALSE(xml.appendText(text, 4));
    EXPECT_LE(text.size(), 4u);
}

TEST(XmlStream, AFaultStopsTheReadingNamingWhereItIs)
{
    std::string deep;
    for (int i = 0; i < 129; ++i) deep += "<a>";
    const std::pair<std::string, std::string> cases[] = {
        {"<a><b></a>", "an end tag that closes no open element at offset 6"},
        {"<a>text", "an element that is not closed at offset 7"},
        {"  ", "no root element at offset 2"},
        {"<a/><b/>", "a second root element at offset 4"},
        {"text<a/>", "text outside the root element at offset 0"},
        {"<a b=c/>", "an attribute value without quotes at offset 5"},
        {"<a b=\"<\"/>", "a '<' inside an attribute value at offset 5"},
        {"<a b=\"1\"c=\"2\"/>", "attributes without a blank between them at offset 8"},
        {"<a b/>", "an attribute without a value at offset 3"},
        {"<a", "a tag that is not closed at offset 0"},
        {"<>", "a tag without a name at offset 0"},
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
         "a document type declaration, which no workbook part holds at offset 0"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>", "an encoding other than UTF-8 declared at offset 0"},
        {"<a>K\xFC"
         "che</a>",
         "not UTF-8 at offset 4"},
        {"<a>\xED\xA0\x80</a>", "not UTF-8 at offset 3"},
        {"<a><!-- open</a>", "a comment that is not closed at offset 3"},
        {"<a><![CDATA[open</a>", "a CDATA section that is not closed at offset 3"},
        {deep, "elements nested too deeply at offset 384"},
    };
    for (const auto& [document, problem] : cases) {
        EXPECT_EQ(tokens(document).back(), problem) << document;
        // Once failed, for good.
        XmlStream xml(document);
        while (xml.next() != XmlStream::Token::Failed) {
        }
        EXPECT_EQ(xml.next(), XmlStream::Token::Failed);
    }
}

} // namespace
} // namespace tessera
