#include "ui/widgets/editor_dialog.h"

#include "ui/widgets/user_prompt.h"

namespace tessera {

EditorDialog::EditorDialog(UserPrompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), openingErrors_(*this, prompt)
{
}

void EditorDialog::setVisible(bool visible)
{
    const OpeningErrors::Showing showing(openingErrors_, visible);
    QDialog::setVisible(visible);
}

void EditorDialog::reject()
{
    if (hasUnsavedEdits() && !prompt_.ask(this, discardQuestion())) return;
    QDialog::reject();
}

} // namespace tessera
