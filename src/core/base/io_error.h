#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace tessera {

// Why a file could not be read or written: the file, the system's reason
// and, for an XML file that does not parse, the parser's offset.
struct IoError {
    std::filesystem::path file;
    std::string reason;
    std::optional<std::size_t> offset;

    bool operator==(const IoError&) const = default;
};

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
