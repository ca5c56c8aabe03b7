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

// Whether a write finds its file whatever the letter case of its name
// (findNameInAnyCase): the program's own fixed names do, so a folder copied
// from Windows keeps one BACNET_MASTER_ACCESS.XML, written under that name; a
// name the user chose does not.
enum class NameCase { Exact, Any };

// Writes the whole file or nothing: the bytes go to a temporary file
// ".NAME.<process>.<hex>.tmp" in the same folder, created with the old file's
// permission bits, are flushed to disk and the temporary file is renamed over
// the old one, which hands on its permission bits (on Windows its
// attributes). A failed write leaves the old file untouched. The name must be
// a regular file this process may change (not read-only) or a new name: a
// symbolic link is followed and the file it points to is replaced in its own
// folder, the link staying as it is; anything else (a device, a FIFO, a
// folder) is refused with what it is and left alone. After a successful
// write, temporary files of that exact pattern that an interrupted earlier
// write of NAME left behind are removed, never one of a process that still
// runs. A switch of files written together that was interrupted in the
// folder is completed first (completeInterruptedSwitch).
IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                             NameCase names = NameCase::Exact);

// A name for a temporary file beside path, ".NAME.<process>.<hex>.tmp": the
// pattern whose leftovers a successful write of NAME removes.
std::filesystem::path temporaryFileBeside(const std::filesystem::path& path);

struct FileToWrite {
    std::filesystem::path path;
    std::string_view bytes;
    NameCase names = NameCase::Exact;
};

// The outcome of writing files that belong together.
struct [[nodiscard]] FilesWritten {
    IoResult result;
    // How many files, in the order given, were already replaced when the
    // failure came: 0 means every old file is untouched.
    std::size_t replaced = 0;

    bool ok() const { return result.ok(); }
};

// The note of a switch under way in a folder: which temporary file replaces
// which file. It exists only between the first and the last rename of files
// written together, or after a process died there.
inline constexpr std::string_view kSwitchJournalName = ".tessera.switch";

// Writes files that belong together as one step: every temporary file is
// written and flushed completely (the flushes at the same time, so the disk
// takes them together), then the note of the switch is written beside the
// files and flushed, then the files are renamed and the note removed. A
// process that ends (is killed, loses power) before the note stands leaves
// every old file; after it, the next reader or writer of the folder completes
// the switch: the whole old set or the whole new one, never a mix. Only a
// rename that fails can leave the first files new and the rest old; the
// result says how many were replaced, and the switch is not completed later.
// Files named in different folders are written one after another as before.
FilesWritten writeFilesTogether(std::span<const FileToWrite> files);

// Completes the switch that a process which ended in the middle of it left
// in folder, if there is one: renames what the note names, then removes the
// note. The caller holds the folder's lock. A file that cannot be renamed
// keeps its old bytes, its temporary file goes, and the first such failure is
// returned; the note goes in every case, so a stale switch is never
// completed later over newer files.
IoResult completeInterruptedSwitch(const std::filesystem::path& folder);

// The same when the folder's lock is free this instant: a reader completes
// what a killed writer left, but never the switch of a writer at work.
void completeInterruptedSwitchIfFree(const std::filesystem::path& folder);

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
// SwitchJournal and EndSwitch come with the note's path: the note is
// written before the first rename of files written together, and removed
// after the last.
enum class WriteStep { CreateTemporary, WriteTemporary, SyncTemporary, SwitchJournal, Rename, EndSwitch };
using WriteFaultHook = std::function<int(WriteStep step, const std::filesystem::path& file)>;
// An empty hook removes it.
void setWriteFaultHook(WriteFaultHook hook);

} // namespace tessera
