#include "cli_run.h"

#include "core/language/language_file.h"
#include "core/language/string_table.h"
#include "test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tessera::cli {
namespace {

const std::string kMark = "\xEF\xBB\xBF";
const std::string kPilcrow = "\xC2\xB6";

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the output ends in CR LF";
    return lines;
}

TEST(TextsCommand, PrintsEveryEntryInOrderAsALanguageFile)
{
    const CliRun texts = run({"texts"});
    ASSERT_EQ(texts.code, 0) << texts.err;
    EXPECT_TRUE(texts.err.empty());
    ASSERT_TRUE(texts.out.starts_with(kMark));
    const std::vector<std::string> lines = linesOf(texts.out.substr(kMark.size()));
    ASSERT_EQ(lines.size(), 2700u);
    EXPECT_EQ(lines[0], "STR0 = " + kPilcrow + "Begin" + kPilcrow);
    EXPECT_EQ(lines[7], "STR7 = " + kPilcrow + " " + kPilcrow);
    EXPECT_EQ(lines[317], "STR317 = " + kPilcrow + " to " + kPilcrow);
    EXPECT_EQ(lines[2699], "STR2699 = " + kPilcrow + " " + kPilcrow);
}

TEST(TextsCommand, OutputReadsBackToTheSameTable)
{
    const TestFolder folder;
    const auto translation = folder.write("Deutsch.lng", "\xEF\xBB\xBFSTR17 = Ger\xC3\xA4t \xC2\xB6\r\n"
                                                         "STR9 = \xC2\xB6Keine Konfiguration \xC2\xB6 /#/ Hinweis\r\n"
                                                         "STR2699 = \xC2\xB6\r\n");
    StringTable expected;
    ASSERT_TRUE(readLngFile(expected, translation).ok());
    ASSERT_EQ(expected.text(9), "Keine Konfiguration ");

    for (const auto& [arguments, table] :
         {std::pair{std::vector<std::string>{"texts"}, StringTable()},
          std::pair{std::vector<std::string>{"texts", "--language", translation.string()}, expected}}) {
        const CliRun texts = run(arguments);
        ASSERT_EQ(texts.code, 0) << texts.err;
        StringTable readBack;
        for (int entry = 0; entry < StringTable::kSize; ++entry) readBack.set(entry, "-");
        ASSERT_TRUE(readLngFile(readBack, folder.write("template.lng", texts.out)).ok());
        EXPECT_EQ(readBack, table);
    }
}

TEST(TextsCommand, BadArgumentsAndMissingFilesAreErrors)
{
    const TestFolder folder;
    const std::string missing = (folder.path() / "Klingon.lng").string();
    [[maybe_unused]] const auto fifo = folder.path() / "Vulcan.lng";
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* errorMentions;
    } cases[] = {
        {"missing language file", {"texts", "--language", missing}, "Klingon.lng"},
        {"a folder as language file", {"texts", "--language", folder.path().string()}, ": a folder, not a file"},
#ifndef _WIN32
        {"a FIFO as language file", {"texts", "--language", fifo.string()}, ": a FIFO, not a regular file"},
#endif
        {"option without its file", {"texts", "--language"}, "--language"},
        {"unknown argument", {"texts", "--all"}, "--all"},
        {"two language files", {"texts", "--language", missing, "--language", missing}, "--language"},
        {"missing file to review", {"texts", "--missing", missing}, "Klingon.lng"},
        {"review and template at once", {"texts", "--missing", missing, "--language", missing}, "--language"},
    };
    for (const auto& c : cases) {
        const CliRun texts = run(c.arguments);
        EXPECT_NE(texts.code, 0) << c.name;
        EXPECT_TRUE(texts.out.empty()) << c.name;
        EXPECT_NE(texts.err.find(c.errorMentions), std::string::npos) << c.name << ": " << texts.err;
    }
}

TEST(TextsCommand, MissingListsTheEnglishLinesStillToTranslate)
{
    const TestFolder folder;
    const CliRun complete = run({"texts", "--missing", folder.write("English.lng", run({"texts"}).out).string()});
    EXPECT_EQ(complete.code, 0) << complete.err;
    EXPECT_TRUE(complete.out.empty());

    const auto partial = folder.write("Deutsch.lng", "STR0 = Beginn\r\nSTR11 = Konfiguration : \r\n");
    const CliRun missing = run({"texts", "--missing", partial.string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.empty()) << missing.err;
    const std::vector<std::string> lines = linesOf(missing.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "STR1 = " + kPilcrow + "Step 1" + kPilcrow);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "STR9 = " + kPilcrow + "None Configuration Opened " + kPilcrow),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "STR11 = " + kPilcrow + "Opened Configuration of the Converter : " + kPilcrow +
                             " /#/ keep the blanks at the start and end"),
              1);
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("STR0 "); }),
        0);
}

} // namespace
} // namespace tessera::cli
