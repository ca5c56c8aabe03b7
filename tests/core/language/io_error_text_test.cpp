// The reason a configuration file is refused, as the windows show it: in the
// language of the interface, not in the parser's English.
#include "core/language/io_error_text.h"

#include "configuration_writer.h"
#include "core/base/atomic_file.h"
#include "core/base/xml_file.h"
#include "core/language/language_file.h"
#include "core/language/string_table.h"
#include "core/platform/paths.h"
#include "test_folder.h"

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

// The reasons the program words itself come from the string table by what
// they say, with their bytes, encodings, names and sizes between the entries;
// in English they read as the loader wrote them.
TEST(IoErrorText, EveryOwnReasonOfTheFilesComesFromTheStringTable)
{
    StringTable marked;
    for (int entry = 0; entry < StringTable::kSize; ++entry) marked.set(entry, "#" + std::to_string(entry));
    const StringTable english;
    const TestFolder folder;
    std::filesystem::create_directory(folder.path() / "Folder.xml");
    testing::writeText(folder.path() / "Twice.xml", "<P/>");
#ifndef _WIN32
    // Two names that differ only in letter case exist only where the file system keeps both.
    testing::writeText(folder.path() / "TWICE.XML", "<P/>");
#endif
    testing::writeText(folder.path() / "Ten.xml", "<P>....</P>");
    const auto loaded = [](const std::filesystem::path& file) {
        pugi::xml_document document;
        return loadXmlFile(file, document).error.value_or(IoError{});
    };
    const struct {
        IoError error;
        std::string text;
    } cases[] = {
        {refusal("<P>\xE9</P>"), "#24600xE9#2461#24403"},
        {refusal("<?xml version=\"1.0\" encoding=\"EBCDIC\"?><P/>"), "#2462EBCDIC#2463#244030"},
        {refusal("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><P/>"), "#2464windows-1252#2465#244033"},
        {refusal("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><P>\xE9</P>"), "#24600xE9#2466US-ASCII#244044"},
        {refusal("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><P>\x80</P>"), "#24600x80#2467ISO-8859-1#2468#244046"},
#ifndef _WIN32
        {loaded(folder.path() / "Twice.xml"), "TWICE.XML and Twice.xml#2469"},
#endif
        {loaded(folder.path() / "Folder.xml"), "#2471"},
        {readFile(folder.path() / "Ten.xml", 4).error.value_or(IoError{}), "#24774#2478"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatIoReason(c.error, marked), c.text) << c.error.reason;
        EXPECT_EQ(formatIoError(c.error, english), formatIoError(c.error)) << c.error.reason;
    }
}

} // namespace
} // namespace tessera
