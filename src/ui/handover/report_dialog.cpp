#include "ui/handover/report_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/text.h"
#include "core/language/string_table.h"
#include "core/language/text_entries.h"
#include "ui/widgets/dialog_layout.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/title_band.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/window_style.h"

namespace tessera {

ReportDialog::ReportDialog(const StringTable& strings, const QString& swCode, const ReportDetails& details,
                           QWidget* parent)
    : QDialog(parent), title_(new TitleBand(swCode, TitleBand::Size::Compact, this)), eSite_(new QLineEdit(this)),
      eCustomer_(new QLineEdit(this)), eTechnician_(new QLineEdit(this)), lHint_(plainLabel(this)),
      btnWrite_(new QPushButton(this)), btnCancel_(new QPushButton(this))
{
    applyWindowBackground(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const auto text = [&](Text entry) { return uiText(strings, entry); };
    // The report's own labels, without the blank that follows them there.
    const auto label = [&](Text entry) { return uiText(trim(strings.text(entry))); };
    setWindowTitle(text(Text::ReportTitle));
    title_->setDescription(text(Text::ReportDialogTitle));

    auto* fields = new QWidget(this);
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(label(Text::ReportSite), eSite_);
    form->addRow(label(Text::ReportCustomer), eCustomer_);
    form->addRow(label(Text::ReportTechnician), eTechnician_);
    eSite_->setText(uiText(details.site));
    eCustomer_->setText(uiText(details.customer));
    eTechnician_->setText(uiText(details.technician));
    for (QLineEdit* edit : {eSite_, eCustomer_, eTechnician_}) edit->setMinimumWidth(320);
    lHint_->setText(text(Text::ReportDetailsHint));
    lHint_->setWordWrap(true);

    btnWrite_->setText(text(Text::ReportWriteButton));
    btnCancel_->setText(text(Text::NewProjectCancel));
    btnWrite_->setDefault(true);
    layOutDialog(this, title_, {fields, lHint_}, false, {btnWrite_, btnCancel_});
    connect(btnWrite_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
    enableKeyboardUse(this);
    eSite_->setFocus();
}

ReportDetails ReportDialog::details() const
{
    return {eSite_->text().toStdString(), eCustomer_->text().toStdString(), eTechnician_->text().toStdString()};
}

} // namespace tessera
