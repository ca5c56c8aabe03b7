#include "ui/widgets/saving_lock.h"

#include <QApplication>

#include "core/language/string_table.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/user_prompt.h"

namespace tessera {

std::optional<ConfigurationLock> lockForSaving(QWidget* parent, const StringTable& strings, UserPrompt& prompt,
                                               const std::filesystem::path& configurationFolder)
{
    // Another writer holds it for milliseconds as a rule; the wait is short.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ConfigurationLock lock = lockConfiguration(configurationFolder);
    QApplication::restoreOverrideCursor();
    if (!lock.refused()) return lock;
    prompt.error(parent, uiText(formatMessage(*lock.refusal, strings)));
    return std::nullopt;
}

} // namespace tessera
