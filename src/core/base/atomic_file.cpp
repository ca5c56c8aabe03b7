#include "core/base/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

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

// True for ".NAME.<hex>.tmp", the name temporaryFileBeside gives: a dot, the
// file's name, a dot, 1 to 16 lowercase hexadecimal digits, ".tmp".
bool isTemporaryOf(std::string_view candidate, std::string_view name)
{
    if (candidate.size() < name.size() + 2 + 1 + kTemporarySuffix.size()) return false;
    if (candidate[0] != '.' || candidate.substr(1, name.size()) != name || candidate[name.size() + 1] != '.') {
        return false;
    }
    if (!candidate.ends_with(kTemporarySuffix)) return false;
    const std::string_view digits =
        candidate.substr(name.size() + 2, candidate.size() - name.size() - 2 - kTemporarySuffix.size());
    return digits.size() <= 16 && std::all_of(digits.begin(), digits.end(),
                                              [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes the temporary files that writes of these files interrupted before
// their rename (a killed process, a power cut) left beside them: regular
// files of exactly our pattern, nothing else. Each folder is listed once.
void removeLeftovers(std::span<const FileToWrite> files)
{
    const auto folderOf = [](const FileToWrite& file) {
        return file.path.parent_path().empty() ? std::filesystem::path(".") : file.path.parent_path();
    };
    std::vector<std::filesystem::path> folders;
    for (const FileToWrite& file : files) {
        std::filesystem::path folder = folderOf(file);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    for (const std::filesystem::path& folder : folders) {
        std::vector<std::string> names;
        for (const FileToWrite& file : files) {
            if (folderOf(file) == folder) names.push_back(utf8FromPath(file.path.filename()));
        }
        std::error_code error;
        std::vector<std::filesystem::path> leftovers;
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::string candidate = utf8FromPath(entry->path().filename());
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& name) { return isTemporaryOf(candidate, name); })) {
                continue;
            }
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
std::string notRegularReason(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::regular:
        return {};
    case file_type::directory:
        return "a folder, not a file";
    case file_type::fifo:
        return "a FIFO, not a regular file";
    case file_type::socket:
        return "a socket, not a regular file";
    case file_type::character:
        return "a character device, not a regular file";
    case file_type::block:
        return "a block device, not a regular file";
    default:
        return "not a regular file";
    }
}

// Where a write of a file's name goes: a regular file or a new name is itself;
// a symbolic link is followed to the file it points to, which is replaced in
// its own folder so the link stays; anything else (a device, a FIFO, a
// folder) is refused with what it is, and left as it is.
struct WriteTarget {
    std::filesystem::path path;
    bool exists = false;
    std::optional<std::string> refusal;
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

FileRead unreadable(const std::filesystem::path& path, std::string reason)
{
    return {FileRead::Status::Unreadable, {}, 0, IoError{path, std::move(reason), {}}};
}

std::string tooLarge(std::size_t maxSize)
{
    return "larger than " + std::to_string(maxSize) + " bytes";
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
    std::ostringstream name;
    name << '.' << utf8FromPath(path.filename()) << '.' << std::hex << generator() << kTemporarySuffix;
    return path.parent_path() / pathFromUtf8(name.str());
}

IoResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    const FileToWrite file{path, bytes};
    return writeFilesTogether(std::span(&file, 1)).result;
}

FilesWritten writeFilesTogether(std::span<const FileToWrite> files)
{
    std::vector<WriteTarget> targets;
    std::vector<std::filesystem::path> temps;
    std::vector<std::unique_ptr<platform::NewFile>> opened;
    // Every temporary file goes, closed first: a system may keep an open one.
    const auto fail = [&](std::size_t i, std::string reason) -> FilesWritten {
        opened.clear();
        removeAll(temps, 0);
        return {IoError{files[i].path, std::move(reason), {}}, 0};
    };
    // Each temporary file is created exclusively and written; a test's hook
    // may stop this on the spot, and the files are closed all the same.
    for (std::size_t i = 0; i < files.size(); ++i) {
        targets.push_back(writeTargetOf(files[i].path));
        if (targets.back().refusal) return fail(i, *targets.back().refusal);
        temps.push_back(temporaryFileBeside(targets.back().path));
        if (const int error = injectedFault(WriteStep::CreateTemporary, files[i].path)) {
            return fail(i, systemReason(error));
        }
        opened.push_back(std::make_unique<platform::NewFile>(temps.back()));
        if (opened.back()->failed()) return fail(i, opened.back()->reason());
        if (const int error = injectedFault(WriteStep::WriteTemporary, files[i].path)) {
            return fail(i, systemReason(error));
        }
        if (auto reason = opened.back()->write(files[i].bytes)) return fail(i, *reason);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const int error = injectedFault(WriteStep::SyncTemporary, files[i].path)) {
            return fail(i, systemReason(error));
        }
    }
    const std::vector<std::optional<std::string>> flushed = flushTogether(opened);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (flushed[i]) return fail(i, *flushed[i]);
        if (auto reason = opened[i]->close()) return fail(i, *reason);
        // A file that was private stays private.
        if (targets[i].exists) {
            if (auto reason = platform::keepAttributes(targets[i].path, temps[i])) return fail(i, *reason);
        }
    }
    opened.clear();

    // The folders are flushed once after all renames (files written together
    // mostly share one), also after a failed rename for the files it replaced.
    const auto syncFolders = [&targets](std::size_t replaced) {
        std::vector<std::filesystem::path> folders;
        for (std::size_t i = 0; i < replaced; ++i) {
            const std::filesystem::path folder = targets[i].path.parent_path();
            if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
            folders.push_back(folder);
            platform::syncFolder(folder);
        }
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int error = injectedFault(WriteStep::Rename, files[i].path);
        if (auto reason = error ? systemReason(error) : platform::replaceFile(temps[i], targets[i].path)) {
            syncFolders(i);
            removeAll(temps, i);
            return {IoError{files[i].path, *reason, {}}, i};
        }
    }
    syncFolders(files.size());
    std::vector<FileToWrite> written;
    for (const WriteTarget& target : targets) written.push_back({target.path, {}});
    removeLeftovers(written);
    return {{}, files.size()};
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
        return unreadable(path, "a symbolic link to a file that does not exist");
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
