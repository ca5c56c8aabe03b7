#include "core/base/text_decoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tessera {
namespace {

unsigned char byteAt(std::string_view bytes, std::size_t pos)
{
    return static_cast<unsigned char>(bytes[pos]);
}

// 0x80..0x9F of Windows-1252; the five bytes the code page leaves undefined are 0.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t decodeWindows1252(std::string_view bytes, std::size_t& pos)
{
    const unsigned char byte = byteAt(bytes, pos++);
    if (byte < 0x80 || byte > 0x9F) return byte;
    const char16_t mapped = kWindows1252High[byte - 0x80];
    return mapped != 0 ? char32_t(mapped) : kReplacementCharacter;
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above
// U+10FFFF. Each maximal invalid subpart becomes one U+FFFD.
char32_t decodeUtf8(std::string_view bytes, std::size_t& pos)
{
    const unsigned char lead = byteAt(bytes, pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char low = i == 1 ? secondLow : 0x80;
        const unsigned char high = i == 1 ? secondHigh : 0xBF;
        if (pos + i >= bytes.size() || byteAt(bytes, pos + i) < low || byteAt(bytes, pos + i) > high) {
            pos += i;
            return kReplacementCharacter;
        }
        codePoint = (codePoint << 6) | (byteAt(bytes, pos + i) & 0x3F);
    }
    pos += length;
    return codePoint;
}

char16_t utf16UnitAt(std::string_view bytes, std::size_t pos, bool bigEndian)
{
    const unsigned first = byteAt(bytes, pos);
    const unsigned second = byteAt(bytes, pos + 1);
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

char32_t decodeUtf16(std::string_view bytes, std::size_t& pos, bool bigEndian)
{
    if (pos + 2 > bytes.size()) {
        pos = bytes.size();
        return kReplacementCharacter;
    }
    const char16_t unit = utf16UnitAt(bytes, pos, bigEndian);
    pos += 2;
    if (unit < 0xD800 || unit > 0xDFFF) return unit;
    if (unit >= 0xDC00 || pos + 2 > bytes.size()) return kReplacementCharacter;
    const char16_t low = utf16UnitAt(bytes, pos, bigEndian);
    if (low < 0xDC00 || low > 0xDFFF) return kReplacementCharacter;
    pos += 2;
    return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

} // namespace

DetectedEncoding detectEncoding(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
    if (bytes.starts_with("\xFF\xFE")) return {TextEncoding::Utf16Le, 2};
    if (bytes.starts_with("\xFE\xFF")) return {TextEncoding::Utf16Be, 2};
    return {TextEncoding::Windows1252, 0};
}

char32_t decodeNext(TextEncoding encoding, std::string_view bytes, std::size_t& pos)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return decodeUtf8(bytes, pos);
    case TextEncoding::Utf16Le:
        return decodeUtf16(bytes, pos, false);
    case TextEncoding::Utf16Be:
        return decodeUtf16(bytes, pos, true);
    case TextEncoding::Windows1252:
        break;
    }
    return decodeWindows1252(bytes, pos);
}

void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool isUtf8BeyondAscii(std::string_view bytes)
{
    bool beyondAscii = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        const char32_t codePoint = decodeUtf8(bytes, pos);
        // A replacement character stands for bytes that are not UTF-8, unless it was written as one.
        if (codePoint == kReplacementCharacter && bytes.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
        beyondAscii = beyondAscii || codePoint >= 0x80;
    }
    return beyondAscii;
}

std::optional<std::size_t> firstInvalidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Configuration files are ASCII but for a few names: 32 bytes at a
        // time, then eight.
        while (pos + 32 <= bytes.size()) {
            std::uint64_t words[4];
            std::memcpy(words, bytes.data() + pos, sizeof words);
            if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080u) break;
            pos += 32;
        }
        while (pos + 8 <= bytes.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + pos, 8);
            if (word & 0x8080808080808080u) break;
            pos += 8;
        }
        if (pos == bytes.size()) break;
        if (byteAt(bytes, pos) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        if (decodeUtf8(bytes, pos) == kReplacementCharacter && bytes.substr(start, pos - start) != "\xEF\xBF\xBD") {
            return start;
        }
    }
    return std::nullopt;
}

LineDecoder::LineDecoder(LineHandler onLine, TextEncoding unmarked) : onLine_(std::move(onLine)), unmarked_(unmarked)
{
}

void LineDecoder::feed(std::string_view bytes)
{
    pending_.append(bytes);
    decodeAvailable(false);
}

void LineDecoder::finish()
{
    decodeAvailable(true);
    if (lineOpen_) onLine_(line_);
    line_.clear();
    lineOpen_ = false;
}

void LineDecoder::decodeAvailable(bool atEnd)
{
    if (!encodingKnown_) {
        // The longest mark is three bytes; a shorter start may still grow into one.
        if (pending_.size() < 3 && !atEnd) return;
        const DetectedEncoding detected = detectEncoding(pending_);
        encoding_ = detected.bomLength > 0 ? detected.encoding : unmarked_;
        encodingKnown_ = true;
        pending_.erase(0, detected.bomLength);
    }
    // Without the end in sight a character is only decoded when all of its bytes may be there.
    std::size_t limit = pending_.size();
    if (!atEnd) limit = limit >= kMaxCharacterBytes ? limit - kMaxCharacterBytes + 1 : 0;
    std::size_t pos = 0;
    while (pos < limit) take(decodeNext(encoding_, pending_, pos));
    pending_.erase(0, pos);
}

void LineDecoder::take(char32_t codePoint)
{
    if (codePoint == U'\n' && afterCr_) {
        afterCr_ = false;
        return;
    }
    afterCr_ = codePoint == U'\r';
    if (codePoint == U'\r' || codePoint == U'\n') {
        onLine_(line_);
        line_.clear();
        lineOpen_ = false;
        return;
    }
    appendUtf8(line_, codePoint);
    lineOpen_ = true;
}

std::vector<std::string> decodeLines(std::string_view bytes, TextEncoding unmarked)
{
    std::vector<std::string> lines;
    LineDecoder decoder([&lines](std::string_view line) { lines.emplace_back(line); }, unmarked);
    decoder.feed(bytes);
    decoder.finish();
    return lines;
}

} // namespace tessera
