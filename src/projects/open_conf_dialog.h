#pragma once

#include <QDialog>

#include "common/services.h"
#include "common/session.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tessera {

class TitleBand;

// TFOpenConf: lists the configuration folders and lets the user choose one.
class OpenConfDialog : public QDialog {
    Q_OBJECT
public:
    OpenConfDialog(Session& session, QWidget* parent = nullptr);

    void setLang();
    // Name_Conf: the chosen configuration, empty when the list was empty.
    QString nameConf() const { return nameConf_; }

    QListWidget* listBox() const { return listBox1_; }
    QPushButton* okButton() const { return btnOk_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadExistingConfigurations();

    Session& session_;
    QString nameConf_;
    TitleBand* title_;
    QLabel* label1_;
    QListWidget* listBox1_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};

} // namespace tessera
