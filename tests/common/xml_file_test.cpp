#include "common/xml_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/atomic_file.h"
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

} // namespace
} // namespace tessera
