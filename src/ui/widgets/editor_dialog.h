#pragma once

#include <QDialog>

#include "ui/widgets/opening_errors.h"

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
    void setVisible(bool visible) override;

protected:
    virtual bool hasUnsavedEdits() const = 0;
    virtual QString discardQuestion() const = 0;
    // Where the load of a showing reports what it could not read.
    OpeningErrors& openingErrors() { return openingErrors_; }

private:
    UserPrompt& prompt_;
    OpeningErrors openingErrors_;
};

} // namespace tessera
