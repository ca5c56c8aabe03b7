#include "core/base/folder_lock.h"

#include <algorithm>
#include <charconv>
#include <thread>
#include <utility>

#include "core/base/atomic_file.h"
#include "core/base/text.h"
#include "core/platform/platform_files.h"

namespace tessera {
namespace {

std::string& holderName()
{
    static std::string name = "tessera";
    return name;
}

std::chrono::milliseconds& writerWaitOverride()
{
    static std::chrono::milliseconds wait = kWriterWait;
    return wait;
}

// "4242 tessera-cli import-ede": the process, a blank, the program.
LockHolder parseHolder(std::string_view text)
{
    text = trimView(text);
    LockHolder holder;
    const std::size_t blank = text.find(' ');
    const std::string_view number = text.substr(0, blank);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), holder.process);
    if (error != std::errc() || end != number.data() + number.size() || blank == std::string_view::npos) return {};
    holder.program = std::string(trimView(text.substr(blank + 1)));
    return holder;
}

} // namespace

void setLockHolderName(std::string name)
{
    holderName() = std::move(name);
}

FolderLock::FolderLock() = default;
FolderLock::~FolderLock() = default;
FolderLock::FolderLock(FolderLock&&) noexcept = default;
FolderLock& FolderLock::operator=(FolderLock&&) noexcept = default;

void FolderLock::release()
{
    lock_.reset();
    outcome_ = Outcome::Failed;
}

FolderLock lockFolder(const std::filesystem::path& folder, std::chrono::milliseconds wait)
{
    if (wait == kWriterWait) wait = writerWaitOverride();
    const std::filesystem::path file = folder / kLockFileName;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    FolderLock result;
    for (;;) {
        auto lock = std::make_unique<platform::FileLock>(file);
        if (lock->state() == platform::FileLock::State::Held) {
            // Naming the holder is a courtesy: the lock holds without it.
            (void)lock->describe(std::to_string(platform::currentProcessId()) + " " + holderName() + "\n");
            result.outcome_ = FolderLock::Outcome::Held;
            result.lock_ = std::move(lock);
            return result;
        }
        if (lock->state() == platform::FileLock::State::Failed) {
            result.error_ = IoError{file, lock->reason(), std::nullopt};
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        lock.reset();
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    result.outcome_ = FolderLock::Outcome::Busy;
    if (const FileRead named = readFile(file, 4096); named.read()) result.holder_ = parseHolder(named.bytes);
    return result;
}

void setWriterWaitForTests(std::chrono::milliseconds wait)
{
    writerWaitOverride() = wait;
}

} // namespace tessera
