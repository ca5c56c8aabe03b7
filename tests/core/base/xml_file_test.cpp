#include "core/base/xml_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "core/base/atomic_file.h"
#include "test_folder.h"

namespace tessera {
namespace {

TEST(XmlFile, MissingAndMalformedFilesAreToldApart)
{
    TestFolder folder;
    pugi::xml_document document;
    EXPECT_EQ(loadXmlFile(folder.path() / "none.xml", document).status, XmlLoadStatus::Missing);

    folder.write("truncated.xml", "<Par_Gen><BACnet_Master_Type>0</BACnet");
    const XmlLoadResult truncated = loadXmlFile(folder.path() / "truncated.xml", document);
    EXPECT_EQ(truncated.status, XmlLoadStatus::Malformed);
    ASSERT_TRUE(truncated.error.has_value());
    EXPECT_EQ(truncated.error->file, folder.path() / "truncated.xml");
    EXPECT_NE(formatIoError(*truncated.error).find("offset"), std::string::npos) << formatIoError(*truncated.error);

    folder.write("empty.xml", "");
    EXPECT_EQ(loadXmlFile(folder.path() / "empty.xml", document).status, XmlLoadStatus::Malformed);
}

TEST(XmlFile, FirstNodeSkipsTheDeclarationButNotAComment)
{
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText("<?xml version=\"1.0\"?><Root><A>1</A></Root>", document).loaded());
    EXPECT_STREQ(firstNode(document).name(), "Root");

    ASSERT_TRUE(loadXmlText("<!-- hand note --><Root/>", document).loaded());
    EXPECT_EQ(firstNode(document).type(), pugi::node_comment);
}

TEST(XmlFile, LooksUpChildrenAndAttributesByNameWithMissingDetectable)
{
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText("<Root><!--c--><A>x</A><B/><A>second</A><row Enable=\"\" /></Root>", document).loaded());
    const pugi::xml_node root = firstNode(document);
    EXPECT_EQ(elementText(childElement(root, "A")), "x");
    EXPECT_EQ(elementText(childElement(root, "B")), "");
    EXPECT_FALSE(childElement(root, "C"));
    const pugi::xml_node row = childElement(root, "row");
    EXPECT_EQ(attributeText(row, "Enable"), std::optional<std::string>(""));
    EXPECT_EQ(attributeText(row, "COBID"), std::nullopt);
}

TEST(XmlFile, ConfigurationDocumentIsWrittenRawWithTheVersionComment)
{
    pugi::xml_document document;
    pugi::xml_node root = startConfigurationDocument(document, "Par_Gen");
    appendTextElement(root, "BACnet_Master_Type", "0");
    appendTextElement(root, "Name", "a<b & \xC3\xA9");
    EXPECT_EQ(serializeXml(document),
              "<Par_Gen><BACnet_Master_Type>0</BACnet_Master_Type><Name>a&lt;b &amp; \xC3\xA9</Name></Par_Gen>"
              "<!--SW_VERSION = 1.001-->");
}

TEST(XmlFile, SaveReplacesTheFileAndReadsBack)
{
    TestFolder folder;
    const auto path = folder.path() / "Conf.xml";
    folder.write("Conf.xml", "old");
    pugi::xml_document document;
    appendTextElement(startPlainDocument(document, "Conf_Settings"), "x", "1");
    ASSERT_TRUE(saveXmlFile(document, path).ok());
    EXPECT_EQ(readWholeFile(path), std::optional<std::string>("<Conf_Settings><x>1</x></Conf_Settings>"));
}

TEST(XmlFile, WhatIsNotWellFormedIsRefusedWithWhereItIs)
{
    const struct {
        const char* name;
        std::string text;
        const char* reason;
        std::size_t offset;
    } cases[] = {
        {"two top-level elements", "<a/><Par_Gen><X>1</X></Par_Gen>", "more than one top-level element", 5},
        {"text outside the root", "<P><X>1</X></P>junk", "text outside the root element", 15},
        {"a NUL byte", std::string("<P><X>1</X></P>\0<Q/>", 20), "NUL character", 15},
        {"a reference to character 0", "<P><X>1&#0;7</X></P>", "reference to a character XML does not allow", 7},
        {"a reference to a surrogate", "<P><X>&#xD800;</X></P>", "reference to a character XML does not allow", 6},
        {"a reference beyond Unicode", "<P><X>&#x110000;</X></P>", "reference to a character XML does not allow", 6},
        {"an undefined entity", "<P><X>&nbsp;</X></P>", "undefined entity or '&' not escaped", 6},
        {"a lone ampersand", "<P><X>a & b</X></P>", "undefined entity or '&' not escaped", 8},
        {"an undefined entity in an attribute", "<P><row a=\"&foo;\"/></P>", "undefined entity or '&' not escaped", 11},
        {"a duplicate attribute", "<P><row a=\"1\" b=\"\" a=\"2\"/></P>", "duplicate attribute a", 4},
    };
    pugi::xml_document document;
    for (const auto& c : cases) {
        const XmlLoadResult result = loadXmlText(c.text, document);
        EXPECT_TRUE(result.malformed()) << c.name;
        ASSERT_TRUE(result.error) << c.name;
        EXPECT_EQ(result.error->reason, c.reason) << c.name;
        EXPECT_EQ(result.error->offset, c.offset) << c.name;
    }
}

TEST(XmlFile, WellFormedDocumentsStillLoad)
{
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText("<!--a & b--><P a=\"&lt;&#65;\">&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x1F600;"
                            "<![CDATA[&#0; &x]]><?pi & ?></P>\r\n<!--SW_VERSION = 1.001-->\r\n",
                            document)
                    .loaded());
    const pugi::xml_node root = document.child("P");
    EXPECT_EQ(elementText(root), "&<>\"'AB\xF0\x9F\x98\x80");
    EXPECT_EQ(attributeText(root, "a"), std::optional<std::string>("<A"));
    // Our writer stores a typed control character as a reference: it reads back.
    ASSERT_TRUE(loadXmlText("<P>&#01;&#x1f;</P>", document).loaded());
    EXPECT_EQ(elementText(document.first_child()), "\x01\x1F");
    // UTF-16 with a byte order mark holds NUL bytes and is still XML.
    ASSERT_TRUE(loadXmlText(std::string("\xFF\xFE<\0P\0>\0"
                                        "1\0<\0/\0P\0>\0",
                                        18),
                            document)
                    .loaded());
    EXPECT_EQ(elementText(document.first_child()), "1");
}

// A file written as Windows-1252 without saying so used to pass its bytes on
// to the tables, the workbook and the report: what is not UTF-8 is refused
// where it stands, like any other XML that is not well-formed.
TEST(XmlFile, BytesThatAreNotUtf8AreRefusedWhereTheyStand)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t offset;
        const char* byte;
    } cases[] = {
        {"Windows-1252 without a declaration", "<P><row Mnemonic=\"K\xFChler\"/></P>", 19, "0xFC"},
        {"declared UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><P>Stra\xDF"
         "e</P>",
         45, "0xDF"},
        {"after a byte order mark", "\xEF\xBB\xBF<P>\xE9</P>", 6, "0xE9"},
        {"a sequence cut short", "<P>\xE2\x82</P>", 3, "0xE2"},
        {"an overlong form", "<P>\xC0\xAF</P>", 3, "0xC0"},
        {"a surrogate", "<P>\xED\xA0\x80</P>", 3, "0xED"},
        {"a continuation byte alone", "<P>ok \x80</P>", 6, "0x80"},
    };
    pugi::xml_document document;
    for (const auto& c : cases) {
        const XmlLoadResult result = loadXmlText(c.text, document);
        ASSERT_TRUE(result.malformed()) << c.name;
        EXPECT_EQ(result.error->offset, c.offset) << c.name;
        EXPECT_TRUE(result.error->reason.starts_with(std::string("byte ") + c.byte + " is not UTF-8"))
            << c.name << ": " << result.error->reason;
    }
    // UTF-8's byte order mark, its own replacement character and every plane of Unicode are UTF-8.
    ASSERT_TRUE(loadXmlText("\xEF\xBB\xBF<P>x</P>", document).loaded());
    EXPECT_EQ(firstNode(document).name(), std::string("P"));
    ASSERT_TRUE(loadXmlText("<P>\xEF\xBF\xBD \xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80</P>", document).loaded());
}

// A declaration that names the encoding is taken at its word: the letters
// reach the tables as the characters they are, in UTF-8; and an offset is
// the file's, whatever the characters take in UTF-8.
TEST(XmlFile, ADeclaredSingleByteEncodingIsReadAsItsCharacters)
{
    const std::string w1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";
    pugi::xml_document document;
    ASSERT_TRUE(loadXmlText(w1252 + "<P a=\"K\xFChler \x80\">Stra\xDF"
                                    "e \x93x\x94</P>",
                            document)
                    .loaded());
    EXPECT_EQ(attributeText(document.first_child(), "a"), std::optional<std::string>("K\xC3\xBChler \xE2\x82\xAC"));
    EXPECT_EQ(elementText(document.first_child()), "Stra\xC3\x9F"
                                                   "e \xE2\x80\x9Cx\xE2\x80\x9D");
    ASSERT_TRUE(loadXmlText("<?xml version='1.0' encoding='ISO-8859-1' ?><P>\xE9\xFF</P>", document).loaded());
    EXPECT_EQ(elementText(document.first_child()), "\xC3\xA9\xC3\xBF");
    // The mistake of some writers: UTF-16 said of a file in one-byte characters.
    ASSERT_TRUE(loadXmlText("<?xml version=\"1.0\" encoding=\"utf-16\"?><P>\xC3\xBC</P>", document).loaded());
    EXPECT_EQ(elementText(document.first_child()), "\xC3\xBC");

    const struct {
        const char* name;
        std::string text;
        std::size_t offset;
        const char* reason;
    } refused[] = {
        {"an encoding not read", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><P/>", 30,
         "the encoding \"Shift_JIS\" is not read here"},
        {"a byte windows-1252 leaves undefined", w1252 + "<P>\x81</P>", 48,
         "byte 0x81 is no character of windows-1252"},
        {"a control character of Latin-1", "<?xml version=\"1.0\" encoding=\"latin1\"?><P>\x80</P>", 42,
         "byte 0x80 is a control character in latin1"},
        {"a letter in US-ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><P>\xE9</P>", 44,
         "byte 0xE9 is no character of US-ASCII"},
        {"UTF-8's mark on another encoding", "\xEF\xBB\xBF" + w1252 + "<P/>", 33,
         "the file declares windows-1252 but starts with UTF-8's byte order mark"},
        {"XML that is not well-formed after letters", w1252 + "<P a=\"\xFC\xFC\">x & y</P>", 57,
         "undefined entity or '&' not escaped"},
    };
    for (const auto& c : refused) {
        const XmlLoadResult result = loadXmlText(c.text, document);
        ASSERT_TRUE(result.malformed()) << c.name;
        EXPECT_EQ(result.error->offset, c.offset) << c.name;
        EXPECT_TRUE(result.error->reason.starts_with(c.reason)) << c.name << ": " << result.error->reason;
    }
}

TEST(XmlFile, TextsAndAttributesReadBackExactlyAsTyped)
{
    const std::string texts[] = {"   ", "\r", "a\r\nb\nc", "\t x \t", "", " lead", "trail ", "\x01", "<&>\"'"};
    pugi::xml_document document;
    pugi::xml_node root = startConfigurationDocument(document, "P");
    for (const std::string& text : texts) {
        appendTextElement(root, "X", text);
        root.append_child("row").append_attribute("a").set_value(text.c_str());
    }
    const std::string bytes = serializeXml(document);
    pugi::xml_document readBack;
    ASSERT_TRUE(loadXmlText(bytes, readBack).loaded()) << bytes;
    pugi::xml_node text = readBack.first_child().child("X");
    pugi::xml_node row = readBack.first_child().child("row");
    for (const std::string& typed : texts) {
        EXPECT_EQ(elementText(text), typed) << bytes;
        EXPECT_EQ(attributeText(row, "a"), typed) << bytes;
        text = text.next_sibling("X");
        row = row.next_sibling("row");
    }
    // The indentation of a hand-edited file is no value.
    ASSERT_TRUE(loadXmlText("<P>\n  <X>1</X>\n  <Y>\n  </Y>\n</P>", readBack).loaded());
    EXPECT_EQ(readBack.first_child().first_child().name(), std::string("X"));
    EXPECT_EQ(elementText(childElement(readBack.first_child(), "X")), "1");
}

TEST(XmlFile, OnlyAFileThatDoesNotExistIsMissing)
{
    TestFolder folder;
    pugi::xml_document document;
    EXPECT_EQ(loadXmlFile(folder.path() / "ParGen.xml", document).status, XmlLoadStatus::Missing);

    folder.makeFolder("folder.xml");
    std::vector<const char*> names = {"folder.xml"};
#ifndef _WIN32
    // Windows has no FIFOs in the file system and lets only administrators make links.
    ASSERT_EQ(::mkfifo((folder.path() / "fifo.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder.path() / "gone.xml", folder.path() / "dangling.xml");
    names.insert(names.end(), {"fifo.xml", "dangling.xml"});
#endif
    for (const char* name : names) {
        const XmlLoadResult result = loadXmlFile(folder.path() / name, document);
        EXPECT_EQ(result.status, XmlLoadStatus::Malformed) << name;
        ASSERT_TRUE(result.error) << name;
        EXPECT_EQ(result.error->file, folder.path() / name);
        EXPECT_FALSE(result.error->reason.empty()) << name;
    }
}

} // namespace
} // namespace tessera
