// The reason a configuration file is refused, as the windows show it: in the
// language of the interface, not in the parser's English.
#include "core/language/io_error_text.h"

#include "core/base/xml_file.h"
#include "core/language/language_file.h"
#include "core/language/string_table.h"
#include "core/platform/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessera {
namespace {

const std::filesystem::path kTranslations = TESSERA_TRANSLATIONS;

IoError refusal(const std::string& text)
{
    pugi::xml_document document;
    XmlLoadResult result = loadXmlText(text, document);
    EXPECT_TRUE(result.malformed()) << text;
    IoError error = result.error.value_or(IoError{});
    error.file = pathFromUtf8("PLANT/ParGen.xml");
    return error;
}

TEST(IoErrorText, AGermanInterfaceShowsTheParsersReasonInGerman)
{
    StringTable german;
    ASSERT_TRUE(readLngFile(german, kTranslations / "Deutsch.lng").ok());
    const IoError error = refusal("<Par_Gen><BACnet_Master_Port>1</Par_Gen>");
    EXPECT_EQ(formatIoError(error, german),
              utf8FromPath(error.file) + ": Start- und End-Tag passen nicht zusammen bei Byte 32");
    EXPECT_EQ(formatIoError(refusal("<P><row a=\"1\" a=\"2\"/></P>"), german),
              utf8FromPath(error.file) + ": doppeltes Attribut a bei Byte 4");
    // A reason of the system is the system's.
    const IoError system{error.file, "Permission denied", {}};
    EXPECT_EQ(formatIoError(system, german), formatIoError(system));
}

// Every reason the loader gives has its entry, and in English the entry
// reads as the parser's own words.
TEST(IoErrorText, EveryReasonOfTheLoaderComesFromTheStringTable)
{
    StringTable marked;
    for (int entry = 0; entry < StringTable::kSize; ++entry) marked.set(entry, "#" + std::to_string(entry));
    const StringTable english;
    const struct {
        std::string text;
        const char* entry;
    } cases[] = {
        {"<P><?x", "#2441"},
        {"<P><!-- x -></P>", "#2442"},
        {"<P><![CDATA[x</P>", "#2443"},
        {"<!DOCTYPE", "#2444"},
        {"<P><row a=></P>", "#2447"},
        {"<P><X></P>", "#2449"},
        {"<P><X>1</X", "#2448"},
        {"<P><X", "#2451"},
        {"<P><X a", "#2446"},
        {"<P></P><Q/>", "#2453"},
        {"<P/>junk", "#2454"},
        {"", "#2455"},
        {std::string("<P>\0</P>", 8), "#2456"},
        {"<P>&nbsp;</P>", "#2457"},
        {"<P>&#xFFFE;</P>", "#2458"},
        {"<P a=\"1\" a=\"2\"/>", "#2459a"},
    };
    for (const auto& c : cases) {
        const IoError error = refusal(c.text);
        const std::string prefix = utf8FromPath(error.file) + ": ";
        EXPECT_EQ(formatIoError(error, marked), prefix + c.entry + "#2440" + std::to_string(error.offset.value_or(0)))
            << c.text;
        EXPECT_EQ(formatIoError(error, english), formatIoError(error)) << c.text;
    }
}

} // namespace
} // namespace tessera
