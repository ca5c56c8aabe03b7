#pragma once

#include <QDialog>

#include "core/handover/report_details.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

class StringTable;
class TitleBand;

// Before a report is written: the site, customer and technician it names,
// as kept with the configuration, for the user to fill in or change.
class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(const StringTable& strings, const QString& swCode, const ReportDetails& details,
                 QWidget* parent = nullptr);

    ReportDetails details() const;

    QLineEdit* siteEdit() const { return eSite_; }
    QLineEdit* customerEdit() const { return eCustomer_; }
    QLineEdit* technicianEdit() const { return eTechnician_; }
    QPushButton* writeButton() const { return btnWrite_; }

private:
    TitleBand* title_;
    QLineEdit* eSite_;
    QLineEdit* eCustomer_;
    QLineEdit* eTechnician_;
    QLabel* lHint_;
    QPushButton* btnWrite_;
    QPushButton* btnCancel_;
};

} // namespace tessera
