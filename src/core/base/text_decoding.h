#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Windows1252 };

struct DetectedEncoding {
    TextEncoding encoding;
    std::size_t bomLength;
};

// A byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; without one the
// bytes are Windows-1252.
DetectedEncoding detectEncoding(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 holding at least one character
// beyond ASCII: such a text is almost never meant as Windows-1252, whose
// accented letters do not form UTF-8 sequences.
bool isUtf8BeyondAscii(std::string_view bytes);

// Where the bytes stop being well-formed UTF-8 (an overlong form, a
// surrogate, a sequence cut short, a byte no sequence starts with): the
// offset where the first sequence that is not starts; nullopt when all are.
std::optional<std::size_t> firstInvalidUtf8(std::string_view bytes);

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the character that starts at pos and moves pos past it (always by
// at least one byte). An invalid or incomplete sequence gives U+FFFD.
char32_t decodeNext(TextEncoding encoding, std::string_view bytes, std::size_t& pos);

// The most bytes one character takes in any of the encodings.
inline constexpr std::size_t kMaxCharacterBytes = 4;

void appendUtf8(std::string& out, char32_t codePoint);

// Turns the bytes of a text file, fed in pieces of any size, into UTF-8 lines
// without their line ends. Lines end in CR LF, LF or CR; a line end at the
// very end of the text starts no further line. Memory stays at one line plus
// a few bytes, whatever the size of the file.
class LineDecoder {
public:
    using LineHandler = std::function<void(std::string_view line)>;

    // unmarked: the encoding of a text without a byte-order mark.
    explicit LineDecoder(LineHandler onLine, TextEncoding unmarked = TextEncoding::Windows1252);

    void feed(std::string_view bytes);
    // Decodes what is left (an incomplete last character becomes U+FFFD) and
    // hands over the last line.
    void finish();

private:
    void decodeAvailable(bool atEnd);
    void take(char32_t codePoint);

    LineHandler onLine_;
    std::string pending_;
    bool encodingKnown_ = false;
    TextEncoding unmarked_;
    TextEncoding encoding_ = TextEncoding::Windows1252;
    std::string line_;
    bool lineOpen_ = false;
    bool afterCr_ = false;
};

// All lines of a whole text, decoded as LineDecoder does.
std::vector<std::string> decodeLines(std::string_view bytes, TextEncoding unmarked = TextEncoding::Windows1252);

} // namespace tessera
