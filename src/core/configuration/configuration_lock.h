#pragma once

#include <filesystem>
#include <optional>

#include "core/base/folder_lock.h"
#include "core/language/message.h"

namespace tessera {

// The lock of a configuration folder's writers, taken by each command and
// window that writes the configuration for the whole of its reading and
// writing: two writers at once would each write back what they read, and
// one's change would be lost while both say they saved.
struct ConfigurationLock {
    FolderLock lock;
    // Why nothing may be written: another program holds the lock (named), or
    // the lock file cannot be made in a folder that takes files.
    std::optional<Message> refusal;

    bool held() const { return lock.held(); }
    bool refused() const { return refusal.has_value(); }
};

// Takes the lock, waiting a short while (kWriterWait) for another writer to
// finish, then completes a switch of files written together that a killed
// writer left in the folder or its bin folder. A folder that takes no file
// at all (gone, or without write permission) is no refusal, unlocked: every
// write into it fails with the system's reason for that file.
ConfigurationLock lockConfiguration(const std::filesystem::path& folder);

} // namespace tessera
