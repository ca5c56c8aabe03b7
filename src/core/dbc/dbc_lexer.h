#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessera {

// The words of a CAN database, read one at a time from its decoded text.
struct DbcToken {
    enum class Kind { End, Identifier, Number, String, Punctuation };
    Kind kind = Kind::End;
    // The token as written; a string's text between its quotes, escapes kept.
    std::string_view text;
    // The line it starts on and the line it ends on (a quoted text may span
    // lines), from 1.
    std::size_t line = 1;
    std::size_t endLine = 1;
    // The first token of its line: where a statement's keyword stands.
    bool startsLine = false;
    // A quoted text without its closing quote: it was taken to its line's end.
    bool unterminated = false;

    bool is(std::string_view punctuation) const { return kind == Kind::Punctuation && text == punctuation; }
};

// Splits the text into identifiers ([A-Za-z_][A-Za-z0-9_]*), numbers (sign,
// digits, fraction, exponent), quoted texts ("..." with \" and \\) and single
// characters. Blanks, CR, LF and "//" line comments separate tokens.
class DbcLexer {
public:
    explicit DbcLexer(std::string_view text) : text_(text) { advance(); }

    const DbcToken& peek() const { return next_; }
    DbcToken take()
    {
        DbcToken token = next_;
        advance();
        return token;
    }

private:
    void advance();
    void skipSpace();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    // The line where the last token ended; 0 before the first.
    std::size_t lastLine_ = 0;
    DbcToken next_;
};

// Whether the word is one of the sections a CAN database may hold.
bool isDbcKeyword(std::string_view word);

// A quoted text's content with its escapes undone and CR LF made LF, at most
// maxBytes bytes (cut at a character's start); *shortened tells whether it was cut.
std::string unquoteDbcText(std::string_view raw, std::size_t maxBytes, bool* shortened);

} // namespace tessera
