#pragma once

#include <QDialog>

namespace tessera {

class UserPrompt;

// A modal editor that loses its edits when it closes without OK: Cancel,
// Escape and the close box all end in reject(), which first asks whether to
// leave when there are edits not saved. Only Yes leaves.
class EditorDialog : public QDialog {
    Q_OBJECT
public:
    EditorDialog(UserPrompt& prompt, QWidget* parent);

    void reject() override;

protected:
    virtual bool hasUnsavedEdits() const = 0;
    virtual QString discardQuestion() const = 0;

private:
    UserPrompt& prompt_;
};

} // namespace tessera
