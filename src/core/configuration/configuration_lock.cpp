#include "core/configuration/configuration_lock.h"

#include <string>

#include "core/base/atomic_file.h"
#include "core/base/file_names.h"
#include "core/language/text_entries.h"
#include "core/platform/platform_files.h"
#include "core/tables/configuration_files.h"

namespace tessera {

ConfigurationLock lockConfiguration(const std::filesystem::path& folder)
{
    ConfigurationLock result{lockFolder(folder), std::nullopt};
    switch (result.lock.outcome()) {
    case FolderLock::Outcome::Held: {
        (void)completeInterruptedSwitch(folder);
        const FoundName bin = findNameInAnyCase(ConfigurationFiles::in(folder).binFolder);
        if (!bin.clash) (void)completeInterruptedSwitch(bin.path);
        break;
    }
    case FolderLock::Outcome::Busy: {
        const LockHolder& holder = result.lock.holder();
        Message message{{Text::ConfigurationBusy}};
        if (holder.program.empty()) {
            message.parts.emplace_back(Text::ConfigurationBusyUnknown);
        } else {
            message.parts.emplace_back(holder.program);
        }
        message.parts.emplace_back(Text::ConfigurationBusyProcess);
        message.parts.emplace_back(holder.process != 0 ? std::to_string(holder.process) : std::string("?"));
        message.parts.emplace_back(Text::ConfigurationBusyEnd);
        result.refusal = std::move(message);
        break;
    }
    case FolderLock::Outcome::Failed: {
        std::error_code error;
        const bool takesFiles =
            std::filesystem::is_directory(folder, error) && !platform::writeRefusal(folder).has_value();
        if (takesFiles) result.refusal = Message{{Text::ConfigurationNotLocked, formatIoError(*result.lock.error())}};
        break;
    }
    }
    return result;
}

} // namespace tessera
