#include "core/base/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/base/file_names.h"
#include "core/base/folder_lock.h"
#include "core/platform/paths.h"
#include "core/platform/platform_files.h"

namespace tessera {
namespace {

std::string systemReason(int error)
{
    return std::generic_category().message(error);
}

WriteFaultHook& writeFaultHook()
{
    static WriteFaultHook hook;
    return hook;
}

// The errno a test's hook wants this step to fail with; 0 to let it run.
int injectedFault(WriteStep step, const std::filesystem::path& file)
{
    const WriteFaultHook& hook = writeFaultHook();
    return hook ? hook(step, file) : 0;
}

constexpr std::string_view kTemporarySuffix = ".tmp";

bool allOf(std::string_view text, bool (*kind)(char))
{
    return !text.empty() && std::all_of(text.begin(), text.end(), kind);
}

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A temporary file of a write of name: ".NAME.<process>.<hex>.tmp", or
// ".NAME.<hex>.tmp" as earlier versions named them (process 0, as no process
// is): a dot, the file's name, a dot, up to 19 decimal digits and a dot, 1 to
// 16 lowercase hexadecimal digits, ".tmp". The process, or nullopt for a name
// of another pattern.
std::optional<std::uint64_t> temporaryOf(std::string_view candidate, std::string_view name)
{
    if (candidate.size() < name.size() + 2 + 1 + kTemporarySuffix.size()) return std::nullopt;
    if (candidate[0] != '.' || candidate.substr(1, name.size()) != name || candidate[name.size() + 1] != '.') {
        return std::nullopt;
    }
    if (!candidate.ends_with(kTemporarySuffix)) return std::nullopt;
    std::string_view middle =
        candidate.substr(name.size() + 2, candidate.size() - name.size() - 2 - kTemporarySuffix.size());
    std::uint64_t process = 0;
    if (const std::size_t dot = middle.find('.'); dot != std::string_view::npos) {
        const std::string_view number = middle.substr(0, dot);
        if (number.size() > 19 || !allOf(number, isDigit)) return std::nullopt;
        for (const char digit : number) process = process * 10 + static_cast<std::uint64_t>(digit - '0');
        middle.remove_prefix(dot + 1);
    }
    if (middle.size() > 16 || !allOf(middle, isLowerHex)) return std::nullopt;
    return process;
}

// The temporary files this process is writing right now: its own leftovers
// are those it is not.
std::mutex& inFlightMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<std::filesystem::path>& inFlight()
{
    static std::set<std::filesystem::path> files;
    return files;
}

// Marks temporary files as being written until this ends.
class InFlight {
public:
    InFlight() = default;
    ~InFlight()
    {
        const std::lock_guard guard(inFlightMutex());
        for (const auto& file : files_) inFlight().erase(file);
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

    void add(const std::filesystem::path& file)
    {
        const std::lock_guard guard(inFlightMutex());
        inFlight().insert(file);
        files_.push_back(file);
    }

private:
    std::vector<std::filesystem::path> files_;
};

// A temporary file that no write is still busy with: one of a process that
// ended (or of an earlier version, which named none), or one of this process
// that it is not writing.
bool abandoned(const std::filesystem::path& file, std::uint64_t process)
{
    if (process == 0) return true;
    if (process != platform::currentProcessId()) return !platform::processRunning(process);
    const std::lock_guard guard(inFlightMutex());
    return inFlight().count(file) == 0;
}

bool switchPending(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::exists(folder / kSwitchJournalName, error);
}

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// Removes the temporary files that writes of these files interrupted before
// their rename (a killed process, a power cut) left beside them: regular
// files of exactly our pattern, of no process that still runs, nothing else.
// Each folder is listed once; one with a switch pending keeps its files for it.
void removeLeftovers(std::span<const std::filesystem::path> files)
{
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& file : files) {
        std::filesystem::path folder = folderOf(file);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    for (const std::filesystem::path& folder : folders) {
        if (switchPending(folder)) continue;
        std::vector<std::string> names;
        for (const std::filesystem::path& file : files) {
            if (folderOf(file) == folder) names.push_back(utf8FromPath(file.filename()));
        }
        std::error_code error;
        std::vector<std::filesystem::path> leftovers;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string candidate = utf8FromPath(entry->path().filename());
            std::optional<std::uint64_t> process;
            for (const std::string& name : names) {
                if ((process = temporaryOf(candidate, name))) break;
            }
            if (!process || !abandoned(entry->path(), *process)) continue;
            std::error_code typeError;
            if (entry->symlink_status(typeError).type() == std::filesystem::file_type::regular) {
                leftovers.push_back(entry->path());
            }
        }
        for (const auto& leftover : leftovers) std::filesystem::remove(leftover, error);
    }
}

// Flushes every file to disk at the same time, the first in this thread:
// the disk then takes the flushes together, where one after the other each
// waits for the last (most of what a save of the bank files waits for). A
// file whose helper thread cannot start is flushed here. Each file's reason
// when its flush fails.
std::vector<std::optional<std::string>> flushTogether(const std::vector<std::unique_ptr<platform::NewFile>>& files)
{
    std::vector<std::optional<std::string>> reasons(files.size());
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < files.size(); ++i) {
        try {
            helpers.emplace_back([&reasons, &files, i] { reasons[i] = files[i]->flushToDisk(); });
        } catch (const std::system_error&) {
            reasons[i] = files[i]->flushToDisk();
        }
    }
    if (!files.empty()) reasons[0] = files[0]->flushToDisk();
    for (std::thread& helper : helpers) helper.join();
    return reasons;
}

void removeAll(const std::vector<std::filesystem::path>& files, std::size_t from)
{
    std::error_code ignored;
    for (std::size_t i = from; i < files.size(); ++i) std::filesystem::remove(files[i], ignored);
}

// Why a file of this type is not read; empty for a regular file.
OwnReason notRegularReason(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::regular:
        return {};
    case file_type::directory:
        return {"a folder, not a file", IoReason::FolderNotFile};
    case file_type::fifo:
        return {"a FIFO, not a regular file", IoReason::FifoNotFile};
    case file_type::socket:
        return {"a socket, not a regular file", IoReason::SocketNotFile};
    case file_type::character:
        return {"a character device, not a regular file", IoReason::CharacterDeviceNotFile};
    case file_type::block:
        return {"a block device, not a regular file", IoReason::BlockDeviceNotFile};
    default:
        return {"not a regular file", IoReason::NotRegularFile};
    }
}

// Where a write of a file's name goes: a regular file or a new name is itself;
// a symbolic link is followed to the file it points to, which is replaced in
// its own folder so the link stays; anything else (a device, a FIFO, a
// folder) is refused with what it is, and left as it is.
struct WriteTarget {
    std::filesystem::path path;
    bool exists = false;
    std::optional<OwnReason> refusal;
};

constexpr int kMaxLinksFollowed = 40;

WriteTarget writeTargetOf(const std::filesystem::path& file)
{
    using std::filesystem::file_type;
    std::filesystem::path path = file;
    for (int links = 0; links <= kMaxLinksFollowed; ++links) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (status.type() == file_type::not_found) return {path, false, std::nullopt};
        if (error) return {path, false, error.message()};
        if (status.type() == file_type::regular) return {path, true, std::nullopt};
        if (status.type() != file_type::symlink) return {path, true, notRegularReason(status.type())};
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return {path, true, error.message()};
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return {path, true, systemReason(ELOOP)};
}

FileRead unreadable(const std::filesystem::path& path, OwnReason reason)
{
    return {FileRead::Status::Unreadable, {}, 0, ioError(path, std::move(reason))};
}

OwnReason tooLarge(std::size_t maxSize)
{
    return {"larger than " + std::to_string(maxSize) + " bytes", IoReason::LargerThan, {std::to_string(maxSize)}};
}

// Reads the opened regular file to its end. A file that grew since it was
// opened is read on, up to one byte past maxSize to tell that it is too large.
FileRead readOpened(const std::filesystem::path& path, platform::FileToRead& file, std::size_t maxSize,
                    const ReadRoom& room)
{
    const std::size_t limit = maxSize == kAnySize ? kAnySize : maxSize + 1;
    std::size_t capacity = std::min(static_cast<std::size_t>(file.size()) + 1, limit);
    char* data = room(capacity);
    std::size_t filled = 0;
    for (;;) {
        if (filled == capacity) {
            if (filled == limit) break;
            capacity = std::min(filled * 2, limit);
            data = room(capacity);
        }
        const std::optional<std::size_t> got = file.read(data + filled, capacity - filled);
        if (!got) return unreadable(path, file.reason());
        if (*got == 0) break;
        filled += *got;
    }
    if (filled > maxSize) return unreadable(path, tooLarge(maxSize));
    return {FileRead::Status::Read, {}, filled, {}};
}

} // namespace

std::filesystem::path temporaryFileBeside(const std::filesystem::path& path)
{
    static std::mt19937_64 generator{std::random_device{}()};
    static std::mutex mutex;
    std::uint64_t random = 0;
    {
        const std::lock_guard guard(mutex);
        random = generator();
    }
    std::ostringstream name;
    name << '.' << utf8FromPath(path.filename()) << '.' << platform::currentProcessId() << '.' << std::hex << random
         << kTemporarySuffix;
    return path.parent_path() / pathFromUtf8(name.str());
}

namespace {

constexpr std::string_view kJournalHeader = "tessera switch 1\n";
constexpr std::size_t kMaxJournalBytes = 64 * 1024;

// One line of the note: the file as named in the note's folder, and the
// temporary file beside the file that name leads to (through a link, maybe).
struct SwitchEntry {
    std::string target;
    std::string temporary;
};

// A name the note can hold and a reader takes: one entry of the folder, no
// path, nothing that ends a line.
bool plainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\t\n\r") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string journalText(const std::vector<SwitchEntry>& entries)
{
    std::string text(kJournalHeader);
    for (const SwitchEntry& entry : entries) text += entry.target + '\t' + entry.temporary + '\n';
    return text;
}

// The entries of a note, or nullopt for a file that is no note of ours (a
// note made by hand renames nothing but our temporary files over their own
// file, in the note's folder or where a link there points).
std::optional<std::vector<SwitchEntry>> parseJournal(std::string_view text)
{
    if (!text.starts_with(kJournalHeader)) return std::nullopt;
    text.remove_prefix(kJournalHeader.size());
    std::vector<SwitchEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        SwitchEntry entry{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
        if (!plainName(entry.target) || !plainName(entry.temporary)) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Writes the note and flushes it with its folder: from here on the switch
// is completed whatever happens to this process.
std::optional<std::string> writeJournal(const std::filesystem::path& journal, const std::filesystem::path& temporary,
                                        const std::vector<SwitchEntry>& entries)
{
    std::optional<std::string> reason;
    {
        platform::NewFile file(temporary);
        if (file.failed()) return file.reason();
        reason = file.write(journalText(entries));
        if (!reason) reason = file.flushToDisk();
        if (!reason) reason = file.close();
    }
    if (!reason) reason = platform::replaceFile(temporary, journal);
    if (reason) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return reason;
    }
    platform::syncFolder(journal.parent_path());
    return std::nullopt;
}

} // namespace

IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, NameCase names)
{
    const FileToWrite file{path, bytes, names};
    return writeFilesTogether(std::span(&file, 1)).result;
}

FilesWritten writeFilesTogether(std::span<const FileToWrite> files)
{
    // The names as they stand in their folders, and the switches that a
    // killed writer left there completed first: a stale one must never be
    // completed over what is written now.
    std::vector<std::filesystem::path> named;
    std::vector<std::filesystem::path> folders;
    for (const FileToWrite& file : files) {
        FoundName found{file.path, std::nullopt};
        if (file.names == NameCase::Any) found = findNameInAnyCase(file.path);
        if (found.clash) return {*found.clash, 0};
        named.push_back(std::move(found.path));
        if (std::find(folders.begin(), folders.end(), folderOf(named.back())) == folders.end()) {
            folders.push_back(folderOf(named.back()));
        }
    }
    for (const std::filesystem::path& folder : folders) completeInterruptedSwitchIfFree(folder);
    // Files written together in one folder switch as one step, with a note.
    std::optional<std::filesystem::path> journal;
    if (files.size() > 1 && folders.size() == 1 &&
        std::all_of(named.begin(), named.end(),
                    [](const std::filesystem::path& file) { return plainName(utf8FromPath(file.filename())); })) {
        journal = folders.front() / kSwitchJournalName;
        if (switchPending(folders.front())) {
            return {ioError(*journal, {"another program is replacing files in this folder", IoReason::SwitchUnderWay}),
                    0};
        }
    }

    std::vector<WriteTarget> targets;
    std::vector<std::filesystem::path> temps;
    std::vector<std::unique_ptr<platform::NewFile>> opened;
    InFlight inFlight;
    // Every temporary file goes, closed first: a system may keep an open one.
    const auto fail = [&](IoError error) -> FilesWritten {
        opened.clear();
        removeAll(temps, 0);
        return {std::move(error), 0};
    };
    const auto failFile = [&](std::size_t i, OwnReason reason) {
        return fail(ioError(files[i].path, std::move(reason)));
    };
    // Each temporary file is created exclusively and written; a test's hook
    // may stop this on the spot, and the files are closed all the same.
    for (std::size_t i = 0; i < files.size(); ++i) {
        targets.push_back(writeTargetOf(named[i]));
        const WriteTarget& target = targets.back();
        if (target.refusal) return failFile(i, *target.refusal);
        // A read-only file is kept as a read-only folder keeps its files.
        if (target.exists) {
            if (auto refusal = platform::writeRefusal(target.path)) return failFile(i, *refusal);
        }
        temps.push_back(temporaryFileBeside(target.path));
        inFlight.add(temps.back());
        if (const int error = injectedFault(WriteStep::CreateTemporary, files[i].path)) {
            return failFile(i, systemReason(error));
        }
        opened.push_back(
            std::make_unique<platform::NewFile>(temps.back(), target.exists ? target.path : std::filesystem::path()));
        if (opened.back()->failed()) return failFile(i, opened.back()->reason());
        if (const int error = injectedFault(WriteStep::WriteTemporary, files[i].path)) {
            return failFile(i, systemReason(error));
        }
        if (auto reason = opened.back()->write(files[i].bytes)) return failFile(i, *reason);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const int error = injectedFault(WriteStep::SyncTemporary, files[i].path)) {
            return failFile(i, systemReason(error));
        }
    }
    const std::vector<std::optional<std::string>> flushed = flushTogether(opened);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (flushed[i]) return failFile(i, *flushed[i]);
        if (auto reason = opened[i]->close()) return failFile(i, *reason);
        // A file that was private stays private.
        if (targets[i].exists) {
            if (auto reason = platform::keepAttributes(targets[i].path, temps[i])) return failFile(i, *reason);
        }
    }
    opened.clear();

    if (journal) {
        if (const int error = injectedFault(WriteStep::SwitchJournal, *journal)) {
            return fail({*journal, systemReason(error), {}});
        }
        std::vector<SwitchEntry> entries;
        for (std::size_t i = 0; i < files.size(); ++i) {
            entries.push_back({utf8FromPath(named[i].filename()), utf8FromPath(temps[i].filename())});
        }
        const std::filesystem::path journalTemporary = temporaryFileBeside(*journal);
        inFlight.add(journalTemporary);
        if (auto reason = writeJournal(*journal, journalTemporary, entries)) return fail({*journal, *reason, {}});
    }

    // The folders are flushed once after all renames (files written together
    // mostly share one), also after a failed rename for the files it replaced.
    const auto syncFolders = [&targets](std::size_t replaced) {
        std::vector<std::filesystem::path> synced;
        for (std::size_t i = 0; i < replaced; ++i) {
            const std::filesystem::path folder = targets[i].path.parent_path();
            if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
            synced.push_back(folder);
            platform::syncFolder(folder);
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int error = injectedFault(WriteStep::Rename, files[i].path);
        if (auto reason = error ? systemReason(error) : platform::replaceFile(temps[i], targets[i].path)) {
            // Reported as it is: the switch must not be completed later.
            std::error_code ignored;
            if (journal) std::filesystem::remove(*journal, ignored);
            syncFolders(i);
            removeAll(temps, i);
            return {IoError{files[i].path, *reason, {}}, i};
        }
    }
    syncFolders(files.size());
    std::vector<std::filesystem::path> written;
    for (const WriteTarget& target : targets) written.push_back(target.path);
    if (journal) {
        // An error here is no failure: the files are switched, and a note
        // left over names temporary files that are gone.
        (void)injectedFault(WriteStep::EndSwitch, *journal);
        std::error_code ignored;
        std::filesystem::remove(*journal, ignored);
        written.push_back(*journal);
    }
    removeLeftovers(written);
    return {{}, files.size()};
}

IoResult completeInterruptedSwitch(const std::filesystem::path& folder)
{
    const std::filesystem::path journal = folder / kSwitchJournalName;
    const FileRead read = readFile(journal, kMaxJournalBytes);
    if (read.status == FileRead::Status::Missing) return {};
    if (!read.read()) return *read.error;
    std::optional<IoError> failure;
    std::vector<std::filesystem::path> renamedIn;
    for (const SwitchEntry& entry : parseJournal(read.bytes).value_or(std::vector<SwitchEntry>{})) {
        const std::filesystem::path named = folder / pathFromUtf8(entry.target);
        const WriteTarget target = writeTargetOf(named);
        if (target.refusal) {
            if (!failure) failure = ioError(named, *target.refusal);
            continue;
        }
        if (!temporaryOf(entry.temporary, utf8FromPath(target.path.filename()))) continue;
        const std::filesystem::path temporary = folderOf(target.path) / pathFromUtf8(entry.temporary);
        std::error_code error;
        // Gone: renamed before the process ended.
        if (std::filesystem::symlink_status(temporary, error).type() != std::filesystem::file_type::regular) continue;
        if (auto reason = platform::replaceFile(temporary, target.path)) {
            if (!failure) failure = IoError{named, *reason, {}};
            std::filesystem::remove(temporary, error);
            continue;
        }
        if (std::find(renamedIn.begin(), renamedIn.end(), folderOf(target.path)) == renamedIn.end()) {
            renamedIn.push_back(folderOf(target.path));
        }
    }
    for (const std::filesystem::path& renamed : renamedIn) platform::syncFolder(renamed);
    std::error_code ignored;
    std::filesystem::remove(journal, ignored);
    if (failure) return *failure;
    return {};
}

void completeInterruptedSwitchIfFree(const std::filesystem::path& folder)
{
    if (!switchPending(folder)) return;
    const FolderLock lock = lockFolder(folder, std::chrono::milliseconds(0));
    if (lock.held()) (void)completeInterruptedSwitch(folder);
}

FileRead readFile(const std::filesystem::path& path, std::size_t maxSize)
{
    std::string bytes;
    FileRead read = readFileInto(path, maxSize, [&bytes](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    });
    if (read.read()) {
        bytes.resize(read.size);
        read.bytes = std::move(bytes);
    }
    return read;
}

FileRead readFileInto(const std::filesystem::path& path, std::size_t maxSize, const ReadRoom& room)
{
    using State = platform::FileToRead::State;
    platform::FileToRead file(path);
    switch (file.state()) {
    case State::Open:
        break;
    case State::Missing:
        return {FileRead::Status::Missing, {}, 0, IoError{path, file.reason(), {}}};
    case State::LinkToNothing:
        return unreadable(path, {"a symbolic link to a file that does not exist", IoReason::DanglingLink});
    case State::NotRegular:
        return unreadable(path, notRegularReason(file.type()));
    case State::Failed:
        return unreadable(path, file.reason());
    }
    if (file.size() > maxSize) return unreadable(path, tooLarge(maxSize));
    return readOpened(path, file, maxSize, room);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, IoError* error)
{
    FileRead read = readFile(path);
    if (!read.read()) {
        if (error) *error = *read.error;
        return std::nullopt;
    }
    return std::move(read.bytes);
}

void setWriteFaultHook(WriteFaultHook hook)
{
    writeFaultHook() = std::move(hook);
}

} // namespace tessera
