#include "ui/memory/overlap_warning.h"

#include "core/language/text_entries.h"
#include "core/memory/memory_map.h"
#include "core/memory/memory_map_text.h"
#include "core/session/session.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/user_prompt.h"

namespace tessera {

IoResult saveWarningOfNewOverlaps(QWidget* parent, const Session& session, UserPrompt& prompt,
                                  const std::function<IoResult()>& save, bool rowsClosedUp)
{
    const ConfigurationFiles files = session.context.editedFiles();
    // A file that cannot be read before the save counts as no overlaps at all:
    // whatever the saved files hold then is news to the user.
    const MemoryMapRead before = readMemoryMap(files);
    IoResult saved = save();
    if (!saved) return saved;
    const MemoryMapRead after = readMemoryMap(files);
    if (after.error) return saved;
    const std::vector<MemoryOverlap> added = newOverlaps(before.map, after.map);
    if (added.empty()) return saved;
    QString warning = uiText(newOverlapsWarning(after.map, added, session.strings));
    if (rowsClosedUp) warning = uiText(session.strings, Text::RowsClosedUp) + "\n\n" + warning;
    prompt.warning(parent, warning);
    return saved;
}

} // namespace tessera
