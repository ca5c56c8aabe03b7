#pragma once

#include <QDialog>

#include "core/session/session.h"
#include "ui/widgets/services.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tessera {

class TitleBand;

// Lists the configuration folders and lets the user choose one.
// While PROJECTS holds none, it says how to get one and offers to copy the
// shipped example configurations.
class OpenConfDialog : public QDialog {
    Q_OBJECT
public:
    OpenConfDialog(Session& session, Services& services, QWidget* parent = nullptr);

    void setLang();
    // The chosen configuration, empty when the list was empty.
    QString nameConf() const { return nameConf_; }

    // Copies the example configurations into PROJECTS and lists them.
    void copyExamplesClick();

    QListWidget* listBox() const { return listBox1_; }
    QPushButton* okButton() const { return btnOk_; }
    QLabel* emptyHint() const { return emptyHint_; }
    QPushButton* copyExamplesButton() const { return btnCopyExamples_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadExistingConfigurations();

    Session& session_;
    Services& services_;
    QString nameConf_;
    TitleBand* title_;
    QLabel* label1_;
    QListWidget* listBox1_;
    QLabel* emptyHint_;
    QPushButton* btnCopyExamples_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

} // namespace tessera
