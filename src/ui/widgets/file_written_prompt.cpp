#include "ui/widgets/file_written_prompt.h"

#include <QUrl>

#include "core/exchange/file_written.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "core/platform/paths.h"
#include "ui/widgets/services.h"
#include "ui/widgets/ui_text.h"

namespace tessera {

void tellFileWritten(QWidget* parent, Services& services, const StringTable& strings, const std::filesystem::path& file)
{
    const QString text = uiText(formatMessage(fileWrittenMessage(file), strings));
    const int choice = services.prompt.information(
        parent, text, {uiText(strings, Text::OpenFolderButton), uiText(strings, Text::FileWrittenOk)});
    if (choice != 0) return;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(file, error).parent_path();
    services.urlOpener.open(QUrl::fromLocalFile(uiText(utf8FromPath(error ? file.parent_path() : folder))));
}

} // namespace tessera
