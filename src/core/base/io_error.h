#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessera {

// What a reason the program words itself says, so that a window can say it
// in the user's language (core/language/io_error_text) without reading the
// English text; the details are its variable parts, in order.
enum class IoReason : std::uint8_t {
    // The system's or a library's own words, shown as they are.
    System,
    // The XML parser's status: its number.
    XmlParser,
    XmlSecondRoot,
    XmlTextOutsideRoot,
    XmlNoRoot,
    XmlNulCharacter,
    XmlUndefinedEntity,
    XmlBadCharacterReference,
    // The attribute's name.
    XmlDuplicateAttribute,
    // The byte ("0xE9").
    NotUtf8,
    // The declared encoding.
    EncodingNotRead,
    // The declared encoding.
    DeclaredButUtf8Mark,
    // The byte, the declared encoding.
    NoCharacterOf,
    // The byte, the declared encoding.
    ControlCharacterIn,
    // The names, joined ("a.xml and A.XML").
    NamesDifferInCase,
    SwitchUnderWay,
    FolderNotFile,
    FifoNotFile,
    SocketNotFile,
    CharacterDeviceNotFile,
    BlockDeviceNotFile,
    NotRegularFile,
    // The largest size, in bytes.
    LargerThan,
    DanglingLink,
};

// A reason as the program words it: the English text, which tessera-cli
// prints, and what it says.
struct OwnReason {
    // A text alone is the system's words.
    OwnReason(std::string text = {}, IoReason kind = IoReason::System, std::vector<std::string> details = {})
        : text(std::move(text)), kind(kind), details(std::move(details))
    {
    }

    std::string text;
    IoReason kind;
    std::vector<std::string> details;
};

// Why a file could not be read or written: the file, the system's reason
// and, for an XML file that does not parse, the parser's offset.
struct IoError {
    std::filesystem::path file;
    std::string reason;
    std::optional<std::size_t> offset;
    // What the reason says where the program worded it.
    IoReason kind = IoReason::System;
    std::vector<std::string> details = {};

    bool operator==(const IoError&) const = default;
};

// The error of a reason the program worded.
IoError ioError(const std::filesystem::path& file, OwnReason reason, std::optional<std::size_t> offset = std::nullopt);

// The text the user sees: "FILE: reason", with " at offset N" for a parser error.
std::string formatIoError(const IoError& error);
// The same without the file, for a caller that names the file itself.
std::string formatIoReason(const IoError& error);

// The outcome of every read and write of a file: success, or the IoError.
// A caller must look at it: nothing may be reported as saved that was not.
class [[nodiscard]] IoResult {
public:
    IoResult() = default;
    IoResult(IoError error) : error_(std::move(error)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const IoError& error() const { return *error_; }
    const std::optional<IoError>& failure() const { return error_; }

private:
    std::optional<IoError> error_;
};

// A file's bytes as a writer would write them, or why it refuses to.
struct FileBytes {
    std::string bytes;
    std::optional<IoError> refusal;
};

// The reason of the last failed system call (errno), in the system's words.
std::string lastSystemReason();

} // namespace tessera
