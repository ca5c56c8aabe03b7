#include "core/language/language_file.h"

#include "core/base/text_decoding.h"
#include "core/language/language_template.h"
#include "core/language/string_table.h"
#include "core/session/app_context.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tessera {
namespace {

using namespace std::string_literals;

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kPilcrowUtf8 = "\xC2\xB6";

// A table whose every entry is "-", so any entry a file sets stands out.
StringTable markedTable()
{
    StringTable table;
    for (int entry = 0; entry < StringTable::kSize; ++entry) table.set(entry, "-");
    return table;
}

int changedEntries(const StringTable& table)
{
    int changed = 0;
    for (int entry = 0; entry < StringTable::kSize; ++entry) changed += table.text(entry) != "-" ? 1 : 0;
    return changed;
}

StringTable afterReading(const TestFolder& folder, const std::string& bytes)
{
    StringTable table = markedTable();
    EXPECT_TRUE(readLngFile(table, folder.write("test.lng", bytes)).ok());
    return table;
}

TEST(ReadLngFile, LinesSetTheirEntry)
{
    const TestFolder folder;
    const struct {
        const char* name;
        std::string line;
        int entry;
        std::string text;
    } cases[] = {
        {"plain text", "STR17 = Update Device", 17, "Update Device"},
        {"pilcrow keeps a trailing blank, comment dropped", "STR304 = Selected Language : ¶ /#/ label of the options",
         304, "Selected Language : "},
        {"pilcrows keep blanks on both sides", "STR317 = ¶ to ¶", 317, " to "},
        {"last entry", "STR2699 = Last", 2699, "Last"},
        {"first entry", "STR0 = First", 0, "First"},
        {"blanks and tabs before the line", "  \t STR5 = X", 5, "X"},
        {"no blank before = drops the last digit", "STR12=Info", 1, "Info"},
        {"lone pilcrow gives an empty text", "STR5 = ¶", 5, ""},
        {"two pilcrows give an empty text", "STR5 = ¶¶", 5, ""},
        {"text ends at the second pilcrow", "STR5 = ¶ a ¶ b ¶", 5, " a "},
        {"a pilcrow inside cuts the text", "STR5 = a¶b", 5, "a"},
        {"text ends at the first comment", "STR5 = X /#/ one /#/ two", 5, "X"},
        {"= inside the text", "STR5 = a = b", 5, "a = b"},
        {"blank inside the number", "STR 5 = X", 5, "X"},
        {"hexadecimal number", "STR0x1F = Hex", 31, "Hex"},
        {"later line wins", "STR5 = First\r\nSTR5 = Second", 5, "Second"},
        {"non-ASCII text", "STR5 = caf\xC3\xA9 \xE2\x82\xAC", 5, "caf\xC3\xA9 \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        const StringTable table = afterReading(folder, kUtf8Mark + c.line + "\r\n");
        EXPECT_EQ(table.text(c.entry), c.text) << c.name;
        EXPECT_EQ(changedEntries(table), 1) << c.name;
    }
}

TEST(ReadLngFile, LinesThatChangeNothing)
{
    const TestFolder folder;
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"entry 2700", "STR2700 = X"},
        {"entry -1", "STR-1 = X"},
        {"lower-case str", "str5 = X"},
        {"mixed-case Str", "Str5 = X"},
        {"only a comment", "STR5 = /#/ only a comment"},
        {"comment right after =", "STR5 =/#/"},
        {"empty text", "STR5 = "},
        {"no =", "STR5 X"},
        {"no blank before = and one digit", "STR5=X"},
        {"number with letters", "STR5a = X"},
        {"no number", "STR = X"},
        {"number too large", "STR99999999999 = X"},
        {"free comment", "; a comment with STR5 = X"},
        {"blank line", "   "},
    };
    for (const auto& c : cases) EXPECT_EQ(changedEntries(afterReading(folder, kUtf8Mark + c.line + "\n")), 0) << c.name;
}

TEST(ReadLngFile, EncodingsAndLineEnds)
{
    const TestFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        std::string text5;
        std::string text6;
    } cases[] = {
        {"1252 with CR line ends", "STR5 = caf\xE9\rSTR6 = \x80 5\r", "caf\xC3\xA9", "\xE2\x82\xAC 5"},
        {"1252 pilcrow", "STR5 = \xB6 x\xB6\nSTR6 = y", " x", "y"},
        {"UTF-8 with LF line ends", kUtf8Mark + "STR5 = \xC2\xB6 a\nSTR6 = b\n", " a", "b"},
        {"UTF-16LE",
         "\xFF\xFE"
         "S\0T\0R\0"
         "5\0 \0=\0 \0\xB6\0 \0\xAC\x20\r\0\n\0S\0T\0R\0"
         "6\0 \0=\0 \0x\0"s,
         " \xE2\x82\xAC", "x"},
        {"UTF-16BE",
         "\xFE\xFF\0S\0T\0R\0"
         "5\0 \0=\0 \0\xB6\0 \0\xB6\0\r\0S\0T\0R\0"
         "6\0 \0=\0 \0x"s,
         " ", "x"},
    };
    for (const auto& c : cases) {
        const StringTable table = afterReading(folder, c.bytes);
        EXPECT_EQ(table.text(5), c.text5) << c.name;
        EXPECT_EQ(table.text(6), c.text6) << c.name;
    }
}

TEST(ReadLngFile, BinaryGarbageAndAHugeLineDoNoHarm)
{
    const TestFolder folder;
    std::mt19937 random(2700);
    std::string garbage(1024 * 1024, '\0');
    for (char& byte : garbage) byte = static_cast<char>(random() & 0xFF);
    for (const std::string& mark : {""s, kUtf8Mark, "\xFF\xFE"s, "\xFE\xFF"s}) {
        StringTable table;
        EXPECT_TRUE(readLngFile(table, folder.write("garbage.lng", mark + garbage + "\x01")).ok());
    }

    // One line of 3 MB between two ordinary lines: still read whole, the later line still wins.
    const std::string huge = "STR5 = " + std::string(3 * 1024 * 1024, 'x');
    const StringTable table = afterReading(folder, "STR6 = before\n" + huge + "\nSTR6 = after\n");
    EXPECT_EQ(table.text(5).size(), 3u * 1024 * 1024);
    EXPECT_EQ(table.text(6), "after");
}

TEST(ReadLngFile, AFileLargerThanAnyTranslationIsRefusedUnreadWithTheReason)
{
    const TestFolder folder;
    const auto file = folder.write("Huge.lng", "STR17 = never applied\n");
    std::filesystem::resize_file(file, kMaxLanguageFileSize + 1);
    StringTable table;
    const IoResult read = readLngFile(table, file);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().reason, "larger than 4194304 bytes");
    EXPECT_EQ(table, StringTable());
}

TEST(ReadLngFile, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    const TestFolder folder;
    StringTable table;
    EXPECT_FALSE(readLngFile(table, folder.path() / "missing.lng").ok());
    EXPECT_EQ(table, StringTable());
}

// UTF-16 copy of a UTF-8 text (its mark included), for the round trips.
std::string utf16From(const std::string& utf8, bool bigEndian)
{
    std::string out;
    const auto unit = [&](char32_t value) {
        const char high = static_cast<char>((value >> 8) & 0xFF);
        const char low = static_cast<char>(value & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t codePoint = decodeNext(TextEncoding::Utf8, utf8, pos);
        if (codePoint >= 0x10000) {
            unit(0xD800 + ((codePoint - 0x10000) >> 10));
            unit(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            unit(codePoint);
        }
    }
    return out;
}

TEST(LanguageTemplate, ReadsBackToTheSameTableInEveryEncoding)
{
    const TestFolder folder;
    StringTable table;
    table.set(0, "");
    table.set(1, "  blanks on both sides\t ");
    table.set(2, "a = b, STR5 = c");
    table.set(3, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
    table.set(2699, "\t");
    const std::string text = languageTemplate(table);
    ASSERT_TRUE(text.starts_with(kUtf8Mark + "STR0 = " + kPilcrowUtf8 + kPilcrowUtf8 + "\r\nSTR1 = "));
    ASSERT_TRUE(text.ends_with("STR2699 = " + kPilcrowUtf8 + "\t" + kPilcrowUtf8 + "\r\n"));

    for (const std::string& bytes : {text, utf16From(text, false), utf16From(text, true)}) {
        StringTable readBack = markedTable();
        ASSERT_TRUE(readLngFile(readBack, folder.write("template.lng", bytes)).ok());
        EXPECT_EQ(readBack, table);
    }
}

class LoadLanguage : public ::testing::Test {
protected:
    LoadLanguage()
    {
        context.languageDir = folder.makeFolder("LANGUAGE");
        context.language = "Deutsch";
    }
    // loadLanguage for the context's language, into table.
    std::optional<IoError> load()
    {
        LanguageLoad loaded = loadLanguage(context.languageDir, context.language);
        context.language = loaded.language;
        table = loaded.strings;
        return loaded.error;
    }
    void writeLanguage(const std::string& name, const std::string& lines)
    {
        folder.write("LANGUAGE/" + name + ".lng", kUtf8Mark + lines);
    }

    TestFolder folder;
    AppContext context;
    StringTable table;
};

TEST_F(LoadLanguage, ReadsTheChosenLanguageOverTheBuiltInTexts)
{
    writeLanguage("Deutsch", "STR17 = Ger\xC3\xA4t aktualisieren\r\n");
    writeLanguage("English", "STR17 = English file\r\n");
    table.set(18, "left over from before");
    EXPECT_EQ(load(), std::nullopt);
    EXPECT_EQ(context.language, "Deutsch");
    EXPECT_EQ(table.text(17), "Ger\xC3\xA4t aktualisieren");
    EXPECT_EQ(table.text(18), "Error! Project not Valid");
}

TEST_F(LoadLanguage, ARemovedLanguageFallsBackToEnglishLng)
{
    writeLanguage("English", "STR17 = English file\r\n");
    EXPECT_EQ(load(), std::nullopt);
    EXPECT_EQ(context.language, "English");
    EXPECT_EQ(table.text(17), "English file");
}

TEST_F(LoadLanguage, WithoutAnyFileTheBuiltInTextsStay)
{
    folder.makeFolder("LANGUAGE/Deutsch.lng"); // a folder is no language file
    table.set(17, "changed");
    EXPECT_EQ(load(), std::nullopt);
    EXPECT_EQ(context.language, "English");
    EXPECT_EQ(table, StringTable());
}

TEST_F(LoadLanguage, ASecondLoadStartsAgainFromTheBuiltInTexts)
{
    writeLanguage("Deutsch", "STR17 = Aktualisieren\r\nSTR18 = Fehler\r\n");
    writeLanguage("Italiano", "STR17 = Aggiorna\r\n");
    ASSERT_EQ(load(), std::nullopt);
    context.language = "Italiano";
    ASSERT_EQ(load(), std::nullopt);
    EXPECT_EQ(table.text(17), "Aggiorna");
    EXPECT_EQ(table.text(18), "Error! Project not Valid");
}

} // namespace
} // namespace tessera
