#include "core/exchange/csv_text.h"

#include "core/base/text_decoding.h"

namespace tessera {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool needsQuotes(std::string_view field)
{
    return field.find_first_of(";\"\r\n") != std::string_view::npos;
}

void appendField(std::string& out, std::string_view field)
{
    if (!needsQuotes(field)) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[pos]);
        if (lead < 0x80) {
            ++pos;
            continue;
        }
        // U+FFFD written out (EF BF BD) is valid; the decoder gives it for an invalid sequence too.
        const bool writtenReplacement = bytes.substr(pos, 3) == "\xEF\xBF\xBD";
        if (decodeNext(TextEncoding::Utf8, bytes, pos) == kReplacementCharacter && !writtenReplacement) return false;
    }
    return true;
}

std::string decodeAll(TextEncoding encoding, std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) appendUtf8(text, decodeNext(encoding, bytes, pos));
    return text;
}

// The separator the first line uses outside quotes.
char detectSeparator(std::string_view text)
{
    bool quoted = false;
    bool sawTab = false;
    bool sawComma = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == ';') return ';';
        if (c == '\r' || c == '\n') break;
        sawTab = sawTab || c == '\t';
        sawComma = sawComma || c == ',';
    }
    if (sawTab) return '\t';
    return sawComma ? ',' : ';';
}

} // namespace

std::string formatCsv(const CellBlock& block)
{
    std::string out(kUtf8Bom);
    for (const std::vector<std::string>& line : block) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) out += ';';
            appendField(out, line[i]);
        }
        out += "\r\n";
    }
    return out;
}

std::string decodeCsvBytes(std::string_view bytes)
{
    const DetectedEncoding detected = detectEncoding(bytes);
    const std::string_view body = bytes.substr(detected.bomLength);
    if (detected.bomLength > 0) {
        if (detected.encoding == TextEncoding::Utf8) return std::string(body);
        return decodeAll(detected.encoding, body);
    }
    if (isValidUtf8(body)) return std::string(body);
    return decodeAll(TextEncoding::Windows1252, body);
}

CellBlock parseCsv(std::string_view text)
{
    const char separator = detectSeparator(text);
    CellBlock block;
    std::vector<std::string> line;
    std::string field;
    bool lineOpen = false;
    std::size_t pos = 0;
    const auto endField = [&] {
        line.push_back(std::move(field));
        field.clear();
    };
    const auto endLine = [&] {
        endField();
        block.push_back(std::move(line));
        line.clear();
        lineOpen = false;
    };
    while (pos < text.size()) {
        const char c = text[pos];
        lineOpen = true;
        if (c == '"' && field.empty()) {
            // A quoted field: up to the closing quote; what follows it up to the
            // separator is kept as a spreadsheet would.
            ++pos;
            while (pos < text.size()) {
                if (text[pos] == '"') {
                    if (pos + 1 < text.size() && text[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += text[pos++];
            }
            continue;
        }
        if (c == separator) {
            endField();
            ++pos;
            continue;
        }
        if (c == '\r' || c == '\n') {
            endLine();
            pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
            continue;
        }
        field += c;
        ++pos;
    }
    if (lineOpen) endLine();
    return block;
}

} // namespace tessera
