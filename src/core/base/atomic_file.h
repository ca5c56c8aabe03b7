#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/io_error.h"

namespace tessera {

// Writes the whole file or nothing: the bytes go to a temporary file
// ".NAME.<hex>.tmp" in the same folder, are flushed to disk and the temporary
// file is renamed over the old one, which hands on its permission bits (on
// Windows its attributes). A failed write leaves the old file untouched. The
// name must be a regular file or a new name: a symbolic link is followed and
// the file it points to is replaced in its own folder, the link staying as it
// is; anything else (a device, a FIFO, a folder) is refused with what it is
// and left alone. After a successful write, temporary files of that exact
// pattern that an interrupted earlier write of NAME left behind are removed.
IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// A name for a temporary file beside path, ".NAME.<hex>.tmp": the pattern
// whose leftovers a successful write of NAME removes.
std::filesystem::path temporaryFileBeside(const std::filesystem::path& path);

struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
};

// The outcome of writing files that belong together.
struct [[nodiscard]] FilesWritten {
    IoResult result;
    // How many files, in the order given, were already replaced when the
    // failure came: 0 means every old file is untouched.
    std::size_t replaced = 0;

    bool ok() const { return result.ok(); }
};

// Writes files that belong together: every temporary file is written and
// flushed completely (the flushes at the same time, so the disk takes them
// together) before the first is renamed, so a failure (or the
// process's end) while writing leaves every old file as it was. Only a
// failing rename can leave the first files new and the rest old, and the
// result says how many were replaced.
FilesWritten writeFilesTogether(std::span<const FileToWrite> files);

// How a file could be read: its bytes, or that it does not exist at all, or
// why it cannot be read (a folder, a FIFO, a link to nothing, no permission,
// larger than the caller takes).
struct FileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    // readFile's bytes; readFileInto leaves them empty.
    std::string bytes;
    // How many bytes were read.
    std::size_t size = 0;
    // For Missing and Unreadable: the file and the reason.
    std::optional<IoError> error;

    bool read() const { return status == Status::Read; }
};

inline constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

// Reads a regular file whole. Its type is looked at before anything is read,
// so a FIFO never blocks and a device never streams on; a file larger than
// maxSize is refused unread.
FileRead readFile(const std::filesystem::path& path, std::size_t maxSize = kAnySize);

// Makes room for a file's bytes: returns memory for size bytes that keeps the
// bytes of the memory it returned before.
using ReadRoom = std::function<char*(std::size_t size)>;

// readFile into memory the caller owns (a parser that works in place): the
// bytes are in the memory room returned last.
FileRead readFileInto(const std::filesystem::path& path, std::size_t maxSize, const ReadRoom& room);

// Reads a whole regular file; nullopt, with the file and the system's reason
// in *error, when it cannot (also when it does not exist).
std::optional<std::string> readWholeFile(const std::filesystem::path& path, IoError* error = nullptr);

// Fault injection for tests: a step of every atomic write, with the file it
// writes, is shown to the hook first. The hook returns 0 to let it run or an
// errno value to fail it as the system would (ENOSPC for a full disk); it
// may also throw, which stops the write on the spot as a killed process
// would, leaving behind whatever is on disk.
enum class WriteStep { CreateTemporary, WriteTemporary, SyncTemporary, Rename };
using WriteFaultHook = std::function<int(WriteStep step, const std::filesystem::path& file)>;
// An empty hook removes it.
void setWriteFaultHook(WriteFaultHook hook);

} // namespace tessera
