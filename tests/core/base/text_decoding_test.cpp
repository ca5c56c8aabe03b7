#include "core/base/text_decoding.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tessera {
namespace {

using namespace std::string_literals;

using Lines = std::vector<std::string>;

TEST(TextDecoding, EncodingAndLineEndsOfAWholeText)
{
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    const struct {
        const char* name;
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"CR LF, LF and CR end lines", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a line end at the end starts no line", "a\r\n", {"a"}},
        {"empty lines are kept", "\r\n\n\r", {"", "", ""}},
        {"CR CR LF is two line ends", "a\r\r\nb", {"a", "", "b"}},
        {"nothing gives no line", "", {}},
        {"1252: e acute and the euro sign", "caf\xE9 \x80", {"caf\xC3\xA9 \xE2\x82\xAC"}},
        {"1252: the upper control range", "\x8A\x91\x9F", {"\xC5\xA0\xE2\x80\x98\xC5\xB8"}},
        {"1252: bytes the code page leaves undefined", "\x81\x8D\x8F\x90\x9D", {r + r + r + r + r}},
        {"1252: pilcrow, no-break space and y diaeresis", "\xB6\xA0\xFF", {"\xC2\xB6\xC2\xA0\xC3\xBF"}},
        {"1252: a zero byte stays", "a\0b"s, {"a\0b"s}},
        {"UTF-8 mark is dropped",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\xF0\x9F\x98\x80",
         {"caf\xC3\xA9\xF0\x9F\x98\x80"}},
        {"UTF-8: a stray byte",
         "\xEF\xBB\xBF"
         "a\xFF"
         "b",
         {"a" + r + "b"}},
        {"UTF-8: overlong slash", "\xEF\xBB\xBF\xC0\xAF", {r + r}},
        {"UTF-8: encoded surrogate", "\xEF\xBB\xBF\xED\xA0\x80", {r + r + r}},
        {"UTF-8: above U+10FFFF", "\xEF\xBB\xBF\xF4\x90\x80\x80", {r + r + r + r}},
        {"UTF-8: cut sequence before a line end", "\xEF\xBB\xBF\xE2\x82\nx", {r, "x"}},
        {"UTF-8: cut sequence at the end", "\xEF\xBB\xBFx\xF0\x9F\x98", {"x" + r}},
        {"UTF-16LE with CR line ends",
         "\xFF\xFE"
         "a\0\xE9\0\r\0\xAC\x20"s,
         {"a\xC3\xA9", "\xE2\x82\xAC"}},
        {"UTF-16BE with a surrogate pair", "\xFE\xFF\0a\xD8\x3D\xDE\x00\0\n"s, {"a\xF0\x9F\x98\x80"}},
        {"UTF-16LE: lone high surrogate",
         "\xFF\xFE\x3D\xD8"
         "a\0"s,
         {r + "a"}},
        {"UTF-16LE: lone low surrogate", "\xFF\xFE\x00\xDE"s, {r}},
        {"UTF-16LE: high surrogate at the end",
         "\xFF\xFE"
         "a\0\x3D\xD8"s,
         {"a" + r}},
        {"UTF-16LE: odd trailing byte",
         "\xFF\xFE"
         "a\0b"s,
         {"a" + r}},
        {"UTF-16BE: only the mark", "\xFE\xFF", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeLines(c.bytes), c.lines) << c.name;
}

TEST(TextDecoding, PiecesOfAnySizeGiveTheSameLines)
{
    const std::string texts[] = {
        "\xFF\xFE"
        "a\0\r\0\n\0\x3D\xD8\x00\xDE\r\0"
        "b\0"s,
        "\xFE\xFF\0a\0\r\0\n\xD8\x3D\xDE\x00\0b"s,
        "\xEF\xBB\xBF"
        "a\r\n\xF0\x9F\x98\x80\r\xE2\x82\xAC\nx\xE2",
        "ab\r\n\xE9\r\r\n",
        "\xEF\xBB",
    };
    for (const std::string& text : texts) {
        const Lines whole = decodeLines(text);
        for (std::size_t size = 1; size <= 5; ++size) {
            Lines lines;
            LineDecoder decoder([&lines](std::string_view line) { lines.emplace_back(line); });
            for (std::size_t at = 0; at < text.size(); at += size) {
                decoder.feed(std::string_view(text).substr(at, size));
            }
            decoder.finish();
            EXPECT_EQ(lines, whole) << "pieces of " << size << " bytes";
        }
    }
}

bool isWellFormedUtf8(const std::string& text)
{
    std::string again;
    for (std::size_t pos = 0; pos < text.size();) appendUtf8(again, decodeNext(TextEncoding::Utf8, text, pos));
    return again == text;
}

TEST(TextDecoding, RandomBytesGiveWellFormedUtf8InEveryEncoding)
{
    std::mt19937 random(31840);
    std::string garbage(256 * 1024, '\0');
    for (char& byte : garbage) byte = static_cast<char>(random() & 0xFF);
    for (const char* mark : {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
        std::size_t bytesInLines = 0;
        LineDecoder decoder([&](std::string_view line) {
            bytesInLines += line.size();
            ASSERT_TRUE(isWellFormedUtf8(std::string(line)));
        });
        decoder.feed(mark);
        decoder.feed(garbage);
        decoder.finish();
        EXPECT_GT(bytesInLines, 0u);
    }
}

// The check of a file's UTF-8 takes plain ASCII many bytes at a time: a
// byte that is not UTF-8, or a letter that is, anywhere in a long ASCII text.
TEST(TextDecoding, TheFirstByteThatIsNotUtf8IsFoundAtEveryOffset)
{
    for (std::size_t at = 0; at < 80; ++at) {
        std::string text(80, 'a');
        EXPECT_EQ(firstInvalidUtf8(text), std::nullopt);
        text[at] = '\xE9';
        EXPECT_EQ(firstInvalidUtf8(text), at) << at;
        text.replace(at, 1, "\xC3\xA9");
        EXPECT_EQ(firstInvalidUtf8(text), std::nullopt) << at;
        text += "\xFF";
        EXPECT_EQ(firstInvalidUtf8(text), text.size() - 1) << at;
    }
}

} // namespace
} // namespace tessera
