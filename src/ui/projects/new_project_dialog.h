#pragma once

#include <QDialog>

#include "core/session/session.h"
#include "ui/widgets/services.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

class TitleBand;

// Asks for the name of a new configuration and creates its folder.
class NewProjectDialog : public QDialog {
    Q_OBJECT
public:
    NewProjectDialog(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();
    // OK: creates the configuration, or shows why not and stays open.
    void btnOkClick();

    QLineEdit* nameEdit() const { return eNewProj_; }
    QPushButton* okButton() const { return btnOk_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
    Services& services_;
    TitleBand* title_;
    QLabel* label1_;
    QLineEdit* eNewProj_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

} // namespace tessera
