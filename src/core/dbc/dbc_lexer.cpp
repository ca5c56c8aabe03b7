#include "core/dbc/dbc_lexer.h"

#include <algorithm>
#include <iterator>

namespace tessera {
namespace {

// The sections a CAN database may hold; those the reader does not use are
// skipped without a word. Each, at the start of a line, is also where
// reading goes on after a statement that could not be read.
// clang-format off
constexpr std::string_view kKeywords[] = {
    "VERSION", "NS_", "NS_DESC_", "BS_", "BU_", "BO_", "SG_", "EV_", "EV_DATA_", "ENVVAR_DATA_", "CM_", "BA_DEF_",
    "BA_DEF_DEF_", "BA_", "VAL_", "VAL_TABLE_", "SIG_VALTYPE_", "BO_TX_BU_", "SG_MUL_VAL_", "SIG_GROUP_",
    "BA_DEF_REL_", "BA_REL_", "BA_DEF_DEF_REL_", "BU_SG_REL_", "BU_EV_REL_", "BU_BO_REL_", "SGTYPE_", "SGTYPE_VAL_",
    "BA_DEF_SGTYPE_", "BA_SGTYPE_", "SIG_TYPE_REF_", "SIGTYPE_VALTYPE_", "CAT_DEF_", "CAT_", "FILTER"};
// clang-format on

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool startsIdentifier(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool continuesIdentifier(char c)
{
    return startsIdentifier(c) || isDigit(c);
}

bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A line of a quoted text that starts with a keyword ends the text there: a
// stray quote must not swallow the statements after it.
bool startsWithKeyword(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    std::size_t end = pos;
    while (end < text.size() && continuesIdentifier(text[end])) ++end;
    if (end == pos || end >= text.size() || (text[end] != ' ' && text[end] != '\t' && text[end] != ':')) return false;
    return isDbcKeyword(text.substr(pos, end - pos));
}

} // namespace

bool isDbcKeyword(std::string_view word)
{
    return std::find(std::begin(kKeywords), std::end(kKeywords), word) != std::end(kKeywords);
}

void DbcLexer::skipSpace()
{
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (c == '\r') {
            // CR LF counts once, at its LF; a lone CR ends a line too.
            if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n') ++line_;
            ++pos_;
        } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
            while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
        } else {
            return;
        }
    }
}

void DbcLexer::advance()
{
    skipSpace();
    DbcToken token;
    token.line = line_;
    token.startsLine = line_ != lastLine_;
    const std::size_t start = pos_;
    if (pos_ >= text_.size()) {
        token.kind = DbcToken::Kind::End;
        token.endLine = line_;
        next_ = token;
        return;
    }
    const char c = text_[pos_];
    const auto digitAt = [&](std::size_t at) { return at < text_.size() && isDigit(text_[at]); };
    if (startsIdentifier(c)) {
        token.kind = DbcToken::Kind::Identifier;
        while (pos_ < text_.size() && continuesIdentifier(text_[pos_])) ++pos_;
        token.text = text_.substr(start, pos_ - start);
    } else if (isDigit(c) ||
               ((c == '-' || c == '+') &&
                (digitAt(pos_ + 1) || (pos_ + 2 < text_.size() && text_[pos_ + 1] == '.' && digitAt(pos_ + 2)))) ||
               (c == '.' && digitAt(pos_ + 1))) {
        token.kind = DbcToken::Kind::Number;
        if (c == '-' || c == '+') ++pos_;
        while (digitAt(pos_)) ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            while (digitAt(pos_)) ++pos_;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            std::size_t at = pos_ + 1;
            if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) ++at;
            if (digitAt(at)) {
                pos_ = at;
                while (digitAt(pos_)) ++pos_;
            }
        }
        token.text = text_.substr(start, pos_ - start);
    } else if (c == '"') {
        token.kind = DbcToken::Kind::String;
        std::size_t at = pos_ + 1;
        std::size_t lines = 0;
        bool closed = false;
        while (at < text_.size()) {
            // Only \" and \\ are escapes, as unquoteDbcText undoes them.
            if (text_[at] == '\\' && at + 1 < text_.size() && (text_[at + 1] == '"' || text_[at + 1] == '\\')) {
                at += 2;
                continue;
            }
            if (text_[at] == '"') {
                closed = true;
                break;
            }
            if (text_[at] == '\n' || text_[at] == '\r') {
                if (startsWithKeyword(text_, at + 1)) break;
                if (text_[at] == '\n') ++lines;
            }
            ++at;
        }
        if (closed) {
            token.text = text_.substr(pos_ + 1, at - pos_ - 1);
            pos_ = at + 1;
            line_ += lines;
        } else {
            // No closing quote before the end: the text ends with its line, so
            // one stray quote does not swallow the rest of the file.
            at = pos_ + 1;
            while (at < text_.size() && text_[at] != '\n' && text_[at] != '\r') ++at;
            token.text = text_.substr(pos_ + 1, at - pos_ - 1);
            token.unterminated = true;
            pos_ = at;
        }
    } else {
        token.kind = DbcToken::Kind::Punctuation;
        ++pos_;
        // A character beyond ASCII is one token, so a warning can name it.
        if (static_cast<unsigned char>(c) >= 0x80) {
            while (pos_ < text_.size() && isUtf8Continuation(text_[pos_])) ++pos_;
        }
        token.text = text_.substr(start, pos_ - start);
    }
    token.endLine = line_;
    lastLine_ = line_;
    next_ = token;
}

std::string unquoteDbcText(std::string_view raw, std::size_t maxBytes, bool* shortened)
{
    std::string text;
    text.reserve(std::min(raw.size(), maxBytes));
    bool cut = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
            c = raw[++i];
        } else if (c == '\r') {
            if (i + 1 < raw.size() && raw[i + 1] == '\n') continue;
            c = '\n';
        }
        if (text.size() >= maxBytes) {
            cut = true;
            break;
        }
        text.push_back(c);
    }
    if (cut) {
        // Never half a character.
        while (!text.empty() && isUtf8Continuation(text.back())) text.pop_back();
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
    }
    if (shortened) *shortened = cut;
    return text;
}

} // namespace tessera
